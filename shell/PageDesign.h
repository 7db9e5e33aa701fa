#pragma once

#include <QString>

namespace kvora {

// Where one page's frame differs from the others', in twips.
struct PageDesign
{
    QString title;          // the title in the top bar
    bool homePage = false;  // cmdSave instead of cmdBack, the tools menu, "Назад" to the start
    int windowWidth = 8730; // the window's size before it is maximised
    int windowHeight = 6180;
    int frameWidth = 5655; // the content frame's size before the first layout
    int frameHeight = 5055;
    int vsTop = 600;      // the scroll bar's top
    int vsMaximum = 3;    // the scroll bar's last value
    int scrollStep = 800; // how far the content moves per scroll value
    int leftBarTop = 490; // the left bar's top
};

} // namespace kvora
