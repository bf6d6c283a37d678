#pragma once

// Makes the receptor and note fields that scripts write and tween reachable by name. Safe to call
// any number of times.
void registerModchartProps();
