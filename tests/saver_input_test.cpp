// SPDX-License-Identifier: GPL-2.0-or-later
#include <SDL_events.h>
#include <gtest/gtest.h>

#include "saver_input.h"

using ringcore::SaverInput;

namespace {

// The relative movement stays zero, so the positions alone have to decide.
SDL_Event motion(int x, int y) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

SDL_Event ofType(Uint32 type) {
    SDL_Event event{};
    event.type = type;
    return event;
}

// Distances count from the first position, not the previous one: 504 to 496 is a jump of 8, yet
// each is only 4 from 500. At 505 the distance is 5, and that ends it.
TEST(SaverInput, TheFirstMotionOnlyTellsWhereThePointerStands) {
    SaverInput input;
    EXPECT_FALSE(input.ends(motion(500, 400)));
    EXPECT_FALSE(input.ends(motion(504, 396)));  // a tremble of the hand
    EXPECT_FALSE(input.ends(motion(496, 404)));
    EXPECT_TRUE(input.ends(motion(505, 400)));
}

TEST(SaverInput, AMoveBeyondAFewPixelsEndsItInEitherDirection) {
    // Each move gets a new input, so 100, 100 is its starting point every time.
    for (const SDL_Event& far : {motion(95, 100), motion(100, 106), motion(0, 0)}) {
        SaverInput input;
        EXPECT_FALSE(input.ends(motion(100, 100)));
        EXPECT_TRUE(input.ends(far));
    }
}

TEST(SaverInput, KeysClicksAndTheWheelEndItAtOnce) {
    for (const Uint32 type : {SDL_KEYDOWN, SDL_MOUSEBUTTONDOWN, SDL_MOUSEWHEEL}) {
        SaverInput input;
        EXPECT_TRUE(input.ends(ofType(type))) << type;
    }
    // One input takes all of these, so they must not add up to an end either.
    SaverInput input;
    for (const Uint32 type : {SDL_KEYUP, SDL_MOUSEBUTTONUP, SDL_WINDOWEVENT, SDL_TEXTINPUT}) {
        EXPECT_FALSE(input.ends(ofType(type))) << type;
    }
}

}  // namespace
