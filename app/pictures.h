#pragma once

#include <QPixmap>

class QLabel;

// The program's own pictures, drawn once on first use.

// Shows the banner, the program's name on a dark band, centred in label,
// with what it says as the label's name for a screen reader. The banner is
// 300 x 100, its lettering kept within the middle rows so that a 57 to 65
// pixel high label shows all of it.
void showBanner(QLabel &label);
// The glossy olive capsule of the main menu buttons, 300 x 82.
QPixmap capsulePicture();
// A blue round information sign, 24 x 24.
QPixmap informationSign();
