// Placeholder until the model tables land.
#include "models.h"

void SetIdx() {}
void Settex() {}
