// The queue of quads and tile copies for the memory screen, and the helper threads that
// draw it with the calling thread. The helpers sleep until a batch is large enough to
// share; a small batch is drawn on the calling thread alone, as waking them would cost
// more than it saves.
#include "platform/detail/RasterQueue.h"
#include "platform/detail/TileBlit.h"

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <variant>
#include <vector>

namespace {
struct TQueuedQuad {
    TRasterClip clip;
    TRasterSource source;
    TRasterMap map;
    TRasterPaint paint;
};
using TQueued = std::variant<TQueuedQuad, TTileBlit>;

constexpr int MAX_DRAWERS = MAX_RASTER_DRAWERS;
// Below this many pixels (the quads' boxes added up) a batch is drawn on one thread.
constexpr int64_t SHARED_BATCH_PIXELS = 32768;
// A queue this long is drawn without waiting for the screen to be needed, so that code
// that draws and never shows (a benchmark, a fuzzer) does not pile quads up without end.
constexpr std::size_t MAX_QUEUED_QUADS = 4096;

// Set when the drawers are destroyed at exit: pictures released after that still draw
// what is queued, on the calling thread.
bool drawersGone = false;

class TRasterDrawers {
public:
    ~TRasterDrawers() {
        Resize(0);
        drawersGone = true;
    }

    int Count() const { return int(helpers.size()) + 1; }

    // 0 helpers stops them all; the calling thread always draws.
    void Resize(int helperCount) {
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        wake.notify_all();
        for (std::thread& helper : helpers) helper.join();
        helpers.clear();
        stopping = false;
        // A new helper waits for the next batch, not one that went before it.
        const uint64_t current = batch;
        for (int index = 1; index <= helperCount; ++index)
            helpers.emplace_back([this, index, current] { Serve(index, current); });
    }

    // Runs `draw(share)` on every drawer, each with its own share of the rows, and
    // returns when all are done.
    template <typename Draw> void Run(const Draw& draw) {
        const int drawers = Count();
        {
            std::lock_guard lock(mutex);
            job = [&draw, drawers](int index) { draw(TRasterRows{index, drawers}); };
            busy = int(helpers.size());
            ++batch;
        }
        wake.notify_all();
        draw(TRasterRows{0, drawers});
        std::unique_lock lock(mutex);
        finished.wait(lock, [this] { return busy == 0; });
        job = nullptr;
    }

private:
    void Serve(int index, uint64_t seen) {
        std::unique_lock lock(mutex);
        for (;;) {
            wake.wait(lock, [&] { return stopping || batch != seen; });
            if (stopping) return;
            seen = batch;
            const auto work = job;
            lock.unlock();
            work(index);
            lock.lock();
            if (--busy == 0) finished.notify_one();
        }
    }

    std::vector<std::thread> helpers;
    std::mutex mutex;
    std::condition_variable wake, finished;
    std::function<void(int)> job;
    uint64_t batch = 0;
    int busy = 0;
    bool stopping = false;
};

std::vector<TQueued> queue;
// Destroyed at exit just before the queue (it is declared after it): what is still
// queued then is dropped, so that a picture released later finds nothing to draw.
struct TQueueAtExit {
    ~TQueueAtExit() { DiscardRasterQueue(); }
} queueAtExit;
// The queue's length, in a plain number that stays readable while the program's
// objects are being destroyed at exit (pictures ask whether anything is queued).
std::size_t queued = 0;
TRasterTarget queueTarget;
int64_t queuedPixels = 0;
int wantedDrawers = 0; // 0: as many as the machine has, up to MAX_DRAWERS

TRasterDrawers& Drawers() {
    static TRasterDrawers drawers;
    const int wanted = wantedDrawers > 0
                           ? wantedDrawers
                           : std::clamp(int(std::thread::hardware_concurrency()), 1, MAX_DRAWERS);
    if (drawers.Count() != wanted) drawers.Resize(wanted - 1);
    return drawers;
}

void DrawQueueShare(const TRasterRows& share) {
    for (const TQueued& entry : queue) {
        if (const auto* quad = std::get_if<TQueuedQuad>(&entry))
            RasterQuad(queueTarget, quad->clip, quad->source, quad->map, quad->paint, share);
        else
            std::get<TTileBlit>(entry).Draw(share);
    }
}

// Readies every tile blit for this many drawers; a blit SDL cannot ready draws nothing.
void PrepareTiles(int drawers) {
    for (TQueued& entry : queue)
        if (auto* tiles = std::get_if<TTileBlit>(&entry)) (void)tiles->Prepare(drawers);
}

bool Enqueue(const TRasterTarget& target, TQueued entry, int64_t pixels) {
    // Draws for another screen than the queued ones: that screen is gone (leaving a
    // screen empties the queue), so there is nothing left to draw them on.
    if (target.pixels != queueTarget.pixels || target.pitch != queueTarget.pitch) DiscardRasterQueue();
    queueTarget = target;
    queue.push_back(std::move(entry));
    queued = queue.size();
    queuedPixels += pixels;
    return queued >= MAX_QUEUED_QUADS;
}
} // namespace

bool QueueRasterQuad(const TRasterTarget& target, const TRasterClip& clip, const TRasterSource& source,
                     const TRasterMap& map, const TRasterPaint& paint) {
    return Enqueue(target, TQueuedQuad{clip, source, map, paint},
                   int64_t(std::max(clip.w, 0)) * std::max(clip.h, 0));
}

bool QueueTileBlit(TTileBlit tiles) {
    const TRasterTarget screen = tiles.Screen();
    const int64_t pixels = tiles.Pixels();
    return Enqueue(screen, std::move(tiles), pixels);
}

bool RasterQueueEmpty() {
    return queued == 0;
}

void DrawRasterQueue() {
    if (queued == 0) return;
    if (queuedPixels < SHARED_BATCH_PIXELS || drawersGone || Drawers().Count() == 1) {
        PrepareTiles(1);
        DrawQueueShare(TRasterRows{});
    } else {
        PrepareTiles(Drawers().Count());
        Drawers().Run(DrawQueueShare);
    }
    DiscardRasterQueue();
}

void DiscardRasterQueue() {
    queue.clear();
    queued = 0;
    queuedPixels = 0;
}

int RasterDrawers() {
    return drawersGone ? 1 : Drawers().Count();
}

void SetRasterDrawers(int drawers) {
    wantedDrawers = std::clamp(drawers, 0, MAX_DRAWERS);
}
