// PNG and JPG pictures. The input is decoded from memory; a picture that decodes is also
// loaded from a file the way the game loads its pictures (masked, filtered, with its hit
// mask), drawn rotated and scaled, and tested for overlap with itself.
#include "FuzzSupport.h"

#include "platform/Graphics.h"
#include "platform/ImageFiles.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    FuzzStartUp(argc, argv, false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TPixels pixels;
    if (!DecodeImageBytes(data, size, pixels)) return 0;

    WriteFuzzFile("Fuzz.png", FuzzText(data, size));
    const TImagePtr image = LoadImage("Fuzz.png");
    if (!image) return 0;
    MidHandleImage(image);
    SetRotation(30);
    SetScale(1.5f, 0.5f);
    DrawImage(image, 100, 100);
    SetRotation(0);
    SetScale(1, 1);
    ImagesCollide(image, 100, 100, 0, 45, 1, 1, image, 103, 98, 0, 0, 2, 2);
    ImagePixel(image, ImageWidth(image) - 1, ImageHeight(image) - 1);
    return 0;
}
