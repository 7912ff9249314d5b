// The item each floor of each factory makes, as the play screen and the milestone cards name it.
#pragma once

#include <array>
#include <string_view>

#include "state/floors.h"

inline constexpr int kItemFactoryCount = 5;
using FloorItemNames = std::array<std::array<std::string_view, kFloorCount>, kItemFactoryCount>;

// Position is the only link between a name and its floor: factory first, then floor, both from 0,
// so kFloorItemNames[2][3] is "Volley Ball". Reordering a row renames floors. Names are not unique
// ("Star T-Shirt" is floors 4 and 6 of factory 1), so none can serve as a key.
inline constexpr FloorItemNames kFloorItemNames{{
    {"Family Car", "Taxi Car", "Police Car", "Loading Car", "Rickshaw", "Towing Car", "Mini Truck", "JCB",
     "Fire Fighter Truck", "Bullet Train"},
    {"Blue T-Shirt", "Red T-Shirt", "Pocket T-Shirt", "Yellow T-Shirt", "Star T-Shirt", "Casual T-Shirt",
     "Star T-Shirt", "Blue Shirt", "Green T-Shirt", "Pink T-Shirt"},
    {"Tennis Ball", "Basket Ball", "Beach Ball", "Volley Ball", "Foot Ball", "Bowling Ball", "Base Ball",
     "Kids Ball", "Cricket Ball", "Play Ball"},
    {"Orange Candy", "Blue Candy", "Strawberry Candy", "Blueberry Candy", "Candy Ball", "Lolipop", "Star Candy",
     "Candy Ring", "Triangle Candy", "Heart Candy"},
    {"Doll", "Dragon", "Duck", "Gun", "Skate Board", "Drum Rattle", "Teddy Bear", "Rocking Horse", "Train",
     "Stuffed Toy"},
}};
