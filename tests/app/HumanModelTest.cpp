/*
 * Gives HumanModel one target a frame and studies the aims it returns, first with a delay and no
 * error, then with an error and no delay. startLevel comes before the first aim, as it sets the
 * seed and the aim held until something has been seen.
 */
#include "app/HumanModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

TEST(HumanModel, ActsOnWhatItSawDelayLate) {
    HumanModel human(HumanPlay{200.0, 0.0, 0.0});  // 12 frames late, no error
    human.startLevel(1, 0.5f);
    std::vector<float> aims;
    for (int f = 0; f < 40; ++f) aims.push_back(human.aim(static_cast<float>(f)));
    for (int f = 0; f < 12; ++f) EXPECT_FLOAT_EQ(aims[static_cast<size_t>(f)], 0.5f) << "nothing seen yet";
    // Frame 12 returns the target of frame 0, and frame 39 that of frame 27.
    for (int f = 12; f < 40; ++f) EXPECT_FLOAT_EQ(aims[static_cast<size_t>(f)], static_cast<float>(f - 12));
}

TEST(HumanModel, ItsErrorIsSmoothSeededAndOfTheGivenSpread) {
    const float sigma = 0.3f;
    auto errors = [&](uint64_t seed) {
        HumanModel human(HumanPlay{0.0, sigma, 0.0});
        human.startLevel(seed, 0.0f);
        std::vector<double> e;
        // The target stays at 0, so each aim is the error itself. The 36000 frames give the
        // averages below enough samples to settle near sigma.
        for (int f = 0; f < 60 * 600; ++f) e.push_back(human.aim(0.0f));
        return e;
    };
    const std::vector<double> a = errors(7), b = errors(7), c = errors(8);
    EXPECT_EQ(a, b) << "the same seed strays the same way";
    EXPECT_NE(a, c);
    double sum = 0, squares = 0, step = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        sum += a[i];
        squares += a[i] * a[i];
        if (i > 0) step += (a[i] - a[i - 1]) * (a[i] - a[i - 1]);
    }
    const double mean = sum / static_cast<double>(a.size());
    const double spread = std::sqrt(squares / static_cast<double>(a.size()) - mean * mean);
    EXPECT_NEAR(spread, sigma, 0.2 * sigma);
    EXPECT_NEAR(mean, 0.0, 0.2 * sigma);
    // Frame to frame it moves by about a quarter of its spread (white noise
    // would move by 1.4 times it).
    EXPECT_LT(std::sqrt(step / static_cast<double>(a.size() - 1)), 0.3 * sigma)
        << "a stray grows, it does not jump";
}

}  // namespace
