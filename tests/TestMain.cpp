// Unit tests run on the headless backend with a fixed clock step and a fixed seed.
#include "platform/Backend.h"
#include "platform/Random.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    StartHeadlessForTests(16);
    SeedRnd(1234);
    const int result = RUN_ALL_TESTS();
    StopBackend();
    return result;
}
