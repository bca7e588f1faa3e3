#pragma once
// The heading of a screen about one goods kind (the harvest, the goods auction): the kind's name at the
// top left between two of its icons.

void DrawGoodsHeading(int kind);
