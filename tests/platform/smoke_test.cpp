/*
 * A headless game must start, run three frames and shut down.
 */
#include <gtest/gtest.h>
#include "platform/app/HeadlessRunner.h"
using namespace Cubrix;
TEST(Smoke, Runs) { HeadlessRunner r; r.RunFrames(3); }
