#pragma once

void UpdateTitle();
void DrawTitle();
