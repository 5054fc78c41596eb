#include "graph/gt_axis.h"

void GTAxis::render(Surface &, int, int, int) {}
void GTAxis::renderGrid(Surface &, int, int, int, int) {}
void GTAxis::renderBaseline(Surface &, int, int, int, int) {}
