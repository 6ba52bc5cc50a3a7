// Model tables and their expansion into flat triangle arrays.
// (Placeholder until the model tables land.)
#ifndef MENU3D_MODELS_H
#define MENU3D_MODELS_H

void SetIdx();
void Settex();

#endif
