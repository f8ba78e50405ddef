/*
 * Checks the lookup between sorting layer names and ids in both directions, including how each
 * direction fails. An unknown id gives an empty name, find() gives an empty optional, and
 * nameToId() throws.
 */
#include "engine/render/SortingLayers.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

using Engine::SortingLayers;

TEST(SortingLayers, NamesAndIdentifiersRoundTrip) {
    EXPECT_EQ(SortingLayers::nameToId("Default"), SortingLayers::DEFAULT_ID);
    const int32_t views = SortingLayers::nameToId("Views");
    EXPECT_GT(views, SortingLayers::DEFAULT_ID) << "views are drawn over the default layer";
    EXPECT_EQ(SortingLayers::idToName(views), "Views");
    EXPECT_EQ(SortingLayers::idToName(SortingLayers::DEFAULT_ID), "Default");
    EXPECT_EQ(SortingLayers::count(), 2);
}

TEST(SortingLayers, UnknownNamesAndIdentifiers) {
    EXPECT_FALSE(SortingLayers::find("views").has_value()) << "names are case-sensitive";
    EXPECT_FALSE(SortingLayers::find("").has_value());
    EXPECT_EQ(SortingLayers::idToName(-1), "");
    // Ids run from 0 to count() - 1, so count() is the first one past the end.
    EXPECT_EQ(SortingLayers::idToName(SortingLayers::count()), "");
    try {
        SortingLayers::nameToId("Overlay");
        FAIL() << "an unknown layer name must throw";
    } catch (const std::invalid_argument& e) {
        // The message must quote the rejected name, so that a misspelt layer can be traced.
        EXPECT_NE(std::string(e.what()).find("\"Overlay\""), std::string::npos) << e.what();
    }
}

}  // namespace
