#pragma once

#include <string>

namespace qv {

/// Short texts that pop up over the middle of the screen and go by themselves. Any number may be up at once.
class PopupTips {
public:
    static void showTxtTips(const std::string& txtInfo, int fontSize = 38, int offsetY = 50);
    /// A digit of a count-down, inside the battle HUD.
    static void showCDTimeTips(const std::string& txtInfo, int fontSize, int offsetY);
};

}  // namespace qv
