#pragma once

#include <string>
#include <vector>

#include "engine/assets/Texture.h"
#include "engine/core/Component.h"
#include "engine/ui/TextStyle.h"
#include "game/match/qx_MPTeam.h"

namespace qv {

class qx_MPNetworkPlayer;
struct IdNumberVo;

/// The scoreboard drawn over the battle: a caption with the room and mode (between rounds "GAME OVER" and the time to
/// the next one), then a column per team with its name and score and a row per player, best score first. Online the
/// rows are the room's players; in a bot battle they are the scene controller's bot table. Who wants it shown decides
/// through `ShowScore` and `BattleMgr.isShowScoreBoard`; this only draws it and follows the flag.
class qx_DMDemoScoreBoard : public Component {
public:
    /// Also switches the crosshair off while the board is up.
    static bool ShowScore() { return showScore_; }
    /// Real pixels for each of the board's own pixels on a screen of this size.
    static float drawScale(Vec2 screen, bool phone);
    static void ShowScore(bool show);

    /// Sorts highest first by passes that swap neighbours only when the first is strictly lower, so ties keep their
    /// order.
    template <class T, class Key>
    static void sortByScore(std::vector<T>& items, Key score) {
        for (std::size_t i = 1; i < items.size(); ++i) {
            for (std::size_t j = 0; j + i < items.size(); ++j) {
                if (score(items[j]) < score(items[j + 1])) std::swap(items[j], items[j + 1]);
            }
        }
    }
    /// The time to the next round: "05", "01:05", "1:00:05".
    static std::string timeText(float seconds);

    void onWake() override;
    void onUpdate() override;
    void onGui() override;

    ui::Face Font = ui::Face::Bold;
    TexturePtr Background;
    /// The columns of a bot battle outside online play.
    std::vector<qx_MPTeam> botTeam;
    int TextFontSize = 14;
    int CaptionFontSize = 25;
    int TeamNameFontSize = 35;
    int TeamScoreFontSize = 50;

private:
    struct Column {
        const qx_MPTeam* team = nullptr;
        int number = 0;
        int score = 0;
        bool hasScore = false;
        bool alwaysHeader = false;
    };

    void drawCaption();
    void drawColumns();
    void drawColumn(const Column& column, Vec2 origin, float width);
    void drawHeaderRow(Vec2 origin, float width, float statWidth);
    void drawPlayerRows(const Column& column, Vec2 origin, float width, float statWidth);
    void drawBotRows(const Column& column, Vec2 origin, float width, float statWidth);
    /// Whether a column lists a row of the bot table.
    static bool listsRow(const Column& column, const IdNumberVo& row);
    /// The kills of the bot-table rows that a column lists.
    static int botKills(const Column& column);
    /// A row's shade, and its rank, level and name each in a column of its own: the level under "Lv", the name under
    /// "Name" and cut short before the statistics.
    void rowCells(Vec2 position, float width, int rank, int level, const std::string& name);
    void nextRowColor(bool local);
    void checkStatNames();
    /// Draws a text at a place, of its measured size where a side is 0, and moves the cursor past it. The inset (left,
    /// top, right, bottom) keeps the text off the label's edges and counts in its measured size.
    void label(Vec2 position, Vec2 size, const std::string& text, const ui::TextStyle& style, Color textColor,
               Color background, bool shadow, Vec4 inset = Vec4(0));
    void statCell(const std::string& text, float statWidth);

    float m_NameColumnWidth = 220;
    float m_Margin = 20;
    /// Real pixels for each of the board's own, for this frame's screen.
    float m_Scale = 1;
    float m_Padding = 10;
    Color m_CaptionBGColor{0, 0, 0, 0.8f};
    Color m_TranspBlack{0, 0, 0, 0.8f};
    Color m_TranspCyan{0, 0.8f, 0.8f, 0.5f};
    Color m_TranspBlackLine{0, 0, 0, 0.15f};
    Color m_TranspWhiteLine{1, 1, 1, 0.15f};
    Color m_CurrentRowColor{0, 0, 0, 0};
    Vec2 m_Pos{0};
    Vec2 m_Size{0};
    std::vector<std::string> m_VisibleStatNames{"Ping", "Score", "Deaths", "Frags", "Shots"};
    bool m_StatNamesChecked = false;
    std::vector<qx_MPNetworkPlayer*> playerList;
    std::vector<IdNumberVo*> botList;

    static inline bool showScore_ = false;
};

}  // namespace qv
