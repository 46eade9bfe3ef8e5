#include "game/match/qx_DMDemoScoreBoard.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Fields.h"
#include "engine/device/Screen.h"
#include "engine/ui/Gui.h"
#include "game/battle/BattleMgr.h"
#include "game/battle/SceneController.h"
#include "game/foundation/Main.h"
#include "game/foundation/data/IdNumberVo.h"
#include "game/foundation/data/PlayerDataMgr.h"
#include "game/foundation/data/PlayerDataVo.h"
#include "game/foundation/ui/LocalizationText.h"
#include "game/match/qx_DMTeamManager.h"
#include "game/match/qx_MPClock.h"
#include "game/match/qx_MPDebug.h"
#include "game/match/qx_MPMaster.h"
#include "game/match/qx_MPNetworkPlayer.h"
#include "game/match/qx_MPPlayerStats.h"
#include "game/player/qx_SimpleCrosshair.h"
#include "kit/events/qx_Gameplay.h"
#include "net/Client.h"

namespace qv {

QV_COMPONENT(qx_DMDemoScoreBoard, Component) {
    fields.add("font", &qx_DMDemoScoreBoard::Font)
        .add("background", &qx_DMDemoScoreBoard::Background)
        .add("textFontSize", &qx_DMDemoScoreBoard::TextFontSize)
        .add("captionFontSize", &qx_DMDemoScoreBoard::CaptionFontSize)
        .add("teamNameFontSize", &qx_DMDemoScoreBoard::TeamNameFontSize)
        .add("teamScoreFontSize", &qx_DMDemoScoreBoard::TeamScoreFontSize);
}

namespace {

constexpr float kBoardWidth = 1200;
constexpr float kRowHeight = 20;
constexpr Color kYellow{1, 0.92f, 0.016f, 1};
constexpr const char* kJoinHint = "Press TAB for SCOREBOARD";
/// How far the texts of a style keep off their label's edges: left, top, right, bottom.
constexpr Vec4 kCaptionInset{0, 10, 0, 0};
constexpr Vec4 kTeamNameInset{10, 10, 10, 0};
constexpr Vec4 kTeamScoreInset{10, 0, 10, 0};
/// Where the rank, the level and the name begin in a column, and the space kept before the statistics.
constexpr float kRankX = 8;
constexpr float kLevelX = 40;
constexpr float kNameX = 78;
constexpr float kNameGap = 8;
/// The statistics end this far inside a column's right edge, so that the first begins as far before the name column's
/// end.
constexpr float kStatsInset = 10;
/// Kept clear after each statistic: a longer heading than its column shrinks to leave it, on the middle of its line.
constexpr float kStatGap = 6;

ui::TextStyle style(ui::Face face, int size, ui::Align align) {
    return {.font = face, .fontSize = static_cast<float>(size), .align = align};
}

/// The board is laid out on a screen of this size, in its own pixels; `label` scales them to the real ones.
Vec2 boardScreen() {
    return Vec2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height())) /
           qx_DMDemoScoreBoard::drawScale({static_cast<float>(Screen::width()), static_cast<float>(Screen::height())},
                                          Main::isMobile());
}

float centring() {
    const float width = boardScreen().x;
    return width > kBoardWidth ? (width - kBoardWidth) / 2 : 0;
}

const std::string& localName() {
    static const std::string none;
    const PlayerDataVo* player = PlayerDataMgr::getInstance().playerDataVo.get();
    return player ? player->name : none;
}

int scoreOf(const qx_MPNetworkPlayer* player) {
    const qx_MPPlayerStats* stats = player->Stats();
    return stats ? stats->getInt("Score") : 0;
}

std::string statText(const qx_MPNetworkPlayer& player, const std::string& name) {
    if (name == "Ping") return std::to_string(player.Ping());
    const qx_MPPlayerStats* stats = player.Stats();
    if (!stats) return {};
    const net::Value value = stats->Get(name);
    if (const auto number = value.as<std::int32_t>()) return std::to_string(*number);
    if (const auto decimal = value.as<float>()) return fmt::format("{}", *decimal);
    if (const auto text = value.as<std::string>()) return *text;
    return {};
}

}  // namespace

void qx_DMDemoScoreBoard::ShowScore(bool show) {
    showScore_ = show;
    // The crosshair is switched off rather than hidden, so that a weapon that hides it keeps it hidden afterwards.
    if (qx_SimpleCrosshair* crosshair = qx_SimpleCrosshair::find()) crosshair->setEnabled(!show);
}

std::string qx_DMDemoScoreBoard::timeText(float seconds) {
    const int whole = std::max(0, static_cast<int>(seconds));
    const int hours = whole / 3600;
    const int minutes = whole / 60 % 60;
    const int rest = whole % 60;
    if (whole < 60) return fmt::format("{:02}", rest);
    if (whole < 3600) return fmt::format("{:02}:{:02}", minutes, rest);
    return fmt::format("{}:{:02}:{:02}", hours, minutes, rest);
}

/// The board of a battle scene wakes after its room was joined in the hangar, so it also gives the hint when it wakes
/// in a room. A phone has no Tab key, and hears nothing of it.
void qx_DMDemoScoreBoard::onWake() {
    const auto hint = [this] {
        if (!Main::isMobile()) after(0.99f, this, [] { qx_MPDebug::Log(kJoinHint); });
    };
    if (net::client().inRoom()) hint();
    net::client().roomJoined.connect(this, hint);
}

/// Between rounds too: those who put the board up or down then set the flag with it, and one who comes in the pause is
/// given only the flag, by the scene controller's start, while the others have the board up.
void qx_DMDemoScoreBoard::onUpdate() {
    const bool wanted = BattleMgr::getInstance().isShowScoreBoard;
    if (wanted != showScore_) ShowScore(wanted);
}

float qx_DMDemoScoreBoard::drawScale(Vec2 screen, bool phone) {
    // As the HUD's canvas grows past its reference, but no smaller on a small desktop window than its columns need; a
    // phone's pixels are so small that it takes half again as much. On any screen narrower than the columns need, the
    // board shrinks to keep their statistics apart.
    constexpr float kLeastBoardWidth = 1000;
    const float canvas = std::max(1.f, std::min(screen.x / 1280, screen.y / 720));
    return std::min(phone ? canvas * 1.5f : canvas, screen.x / kLeastBoardWidth);
}

void qx_DMDemoScoreBoard::onGui() {
    // A match's board has no bot sides: outside its match it leaves the battle to the board of the battle's own.
    if (!showScore_ || !SceneController::instance || (!qx_Gameplay::IsMultiplayer && botTeam.empty())) return;
    m_Scale = drawScale({static_cast<float>(Screen::width()), static_cast<float>(Screen::height())}, Main::isMobile());
    checkStatNames();
    m_Pos = Vec2(0);
    m_Size = Vec2(0);
    drawCaption();
    drawColumns();
}

void qx_DMDemoScoreBoard::checkStatNames() {
    if (m_StatNamesChecked) return;
    m_StatNamesChecked = true;
    for (const qx_MPNetworkPlayer* player : qx_MPNetworkPlayer::Players()) {
        const qx_MPPlayerStats* stats = player && player->isLocal() ? player->Stats() : nullptr;
        if (!stats) continue;
        const std::vector<std::string> declared = stats->Names();
        std::erase_if(m_VisibleStatNames, [&](const std::string& name) {
            return name != "Ping" && std::find(declared.begin(), declared.end(), name) == declared.end();
        });
    }
    if (!qx_Gameplay::IsMultiplayer) std::erase(m_VisibleStatNames, std::string("Shots"));
}

void qx_DMDemoScoreBoard::label(Vec2 position, Vec2 size, const std::string& text, const ui::TextStyle& textStyle,
                                Color textColor, Color background, bool shadow, Vec4 inset) {
    ui::TextStyle scaled = textStyle;
    scaled.fontSize *= m_Scale;
    const Vec2 measured = ui::Gui::measure(text, scaled) / m_Scale + Vec2(inset.x + inset.z, inset.y + inset.w);
    if (size.x == 0) size.x = measured.x;
    if (size.y == 0) size.y = measured.y;
    m_Pos = position;
    m_Size = size;
    // Over the HUD, which it stands in for while it is up, and under the boxes and the loading screen, so that a box
    // that asks something of the player is not dimmed by the board.
    const ui::Gui gui(ui::GuiLayer::Slot);
    const Rect rect{position.x * m_Scale, position.y * m_Scale, size.x * m_Scale, size.y * m_Scale};
    if (background.a > 0) {
        if (Background) {
            gui.image(rect, Background, background);
        } else {
            gui.fill(rect, background);
        }
    }
    ui::TextStyle drawn = scaled;
    const Rect inner{rect.x + inset.x * m_Scale, rect.y + inset.y * m_Scale,
                     std::max(0.f, rect.width - (inset.x + inset.z) * m_Scale),
                     std::max(0.f, rect.height - (inset.y + inset.w) * m_Scale)};
    if (shadow) {
        drawn.color = {background.r / 2, background.g / 2, background.b / 2, (background.a + 1) / 2};
        gui.label({inner.x + 0.1f * rect.height, inner.y + 0.1f * rect.height, inner.width, inner.height}, text, drawn);
    }
    drawn.color = textColor;
    gui.label(inner, text, drawn);
    m_Pos = position + size;
}

void qx_DMDemoScoreBoard::statCell(const std::string& text, float statWidth) {
    const Vec2 cell = m_Pos;
    label(cell, {std::max(1.f, statWidth - kStatGap), 0}, LocalizationText::GetText(text),
          style(Font, TextFontSize, ui::Align::Left), kWhite, kClear, false);
    m_Pos = {cell.x - statWidth, cell.y};
}

void qx_DMDemoScoreBoard::drawCaption() {
    const Vec2 start{m_Margin + centring(), m_Margin};
    const ui::TextStyle caption = style(Font, CaptionFontSize, ui::Align::Center);
    if (qx_MPMaster::Phase == qx_MPMaster::GamePhase::BetweenGames) {
        label(start, {250, 0}, LocalizationText::GetText("GAME OVER"), caption, kYellow, m_CaptionBGColor, true,
              kCaptionInset);
        const float height = m_Size.y;
        label({start.x, start.y + height}, {250, height},
              LocalizationText::GetText("Next game in") + ": " + timeText(qx_MPClock::TimeLeft()),
              style(Font, TextFontSize, ui::Align::Center), kWhite, m_CaptionBGColor, false);
    } else if (const net::RoomState* room = net::client().room()) {
        const int mode = room->properties.get<std::int32_t>("Mode").value_or(0);
        label(start, {0, 0},
              " " + LocalizationText::GetText("Room") + ": " + room->name + " | " +
                  BattleMgr::getGameModeStr(static_cast<GameModeType>(mode)),
              caption, kWhite, m_CaptionBGColor, true, kCaptionInset);
    }
    m_Pos.y += 20;
}

void qx_DMDemoScoreBoard::drawColumns() {
    Vec2 origin{m_Margin + centring(), m_Pos.y};
    const float usable = std::min(boardScreen().x, kBoardWidth) - 2 * m_Margin;
    const BattleMgr& battle = BattleMgr::getInstance();
    const auto draw = [&](const Column& column, float width) {
        drawColumn(column, origin, width);
        origin.x += width + m_Padding;
    };
    const int teams = qx_MPTeamManager::TeamCount();
    if (battle.isMode(GameModeType::FreeForAll)) {
        draw({}, usable);
    } else if (qx_Gameplay::IsMultiplayer && teams > 1) {
        float width = usable / static_cast<float>(teams > 2 ? teams - 1 : teams);
        if (teams >= 3) width -= 5;
        for (int number = teams - 1; number > 0; --number) {
            Column column{qx_MPTeamManager::GetTeam(number), number};
            if (const auto* scored = dynamic_cast<const qx_DMTeam*>(column.team)) {
                // The kills of a bot room never reach the sides' scores; its side has what its rows made, as the
                // status bar counts it.
                column.score = battle.isBotRoom ? botKills(column) : scored->Score;
                column.hasScore = true;
            }
            draw(column, width);
        }
    } else if (!qx_Gameplay::IsMultiplayer && battle.isBotRoom && !botTeam.empty()) {
        const int count = static_cast<int>(botTeam.size());
        const float width = count < 3 ? usable / static_cast<float>(count) : usable / static_cast<float>(count - 1) - 5;
        for (int index = count - 1; index >= 0; --index) {
            botTeam[index].BotNumber = index + 1;
            draw({&botTeam[index], index + 1, 0, false, true}, width);
        }
    }
}

void qx_DMDemoScoreBoard::drawColumn(const Column& column, Vec2 origin, float width) {
    float headerHeight = 0;
    m_Pos = origin;
    if (column.team && (column.alwaysHeader || qx_MPTeamManager::TeamCount() > 1)) {
        const Color tint = column.team->Color;
        const Color header{tint.r * 0.35f, tint.g * 0.35f, tint.b * 0.35f, 0.75f};
        const bool odd = column.number % 2 == 1;
        // Offline the scene gives the sides no titles; they go by their own names then.
        std::string name = BattleMgr::getInstance().getTeamNameTitle(column.team->Name);
        if (name.empty()) name = LocalizationText::GetText(column.team->Name);
        label(origin, {width, 0}, name, style(Font, TeamNameFontSize, odd ? ui::Align::Left : ui::Align::Right), kWhite,
              header, true, kTeamNameInset);
        headerHeight = m_Size.y;
        if (column.hasScore) {
            label(origin, {width, headerHeight}, std::to_string(column.score),
                  style(Font, TeamScoreFontSize, odd ? ui::Align::Right : ui::Align::Left), kWhite, kClear, true,
                  kTeamScoreInset);
        }
        m_Pos.y -= 10;
    }
    const float bottom = boardScreen().y - m_Margin;
    label({origin.x, m_Pos.y}, {width, std::max(1.f, bottom - m_Pos.y)}, "", style(Font, TextFontSize, ui::Align::Left),
          kWhite, m_TranspBlack, false);

    const float statWidth =
        (width - m_NameColumnWidth) / static_cast<float>(std::max<std::size_t>(1, m_VisibleStatNames.size()));
    const Vec2 rows{origin.x, origin.y + headerHeight};
    drawHeaderRow(rows, width, statWidth);
    m_CurrentRowColor = m_TranspBlack;
    if (BattleMgr::getInstance().isBotRoom) {
        drawBotRows(column, rows, width, statWidth);
    } else {
        drawPlayerRows(column, rows, width, statWidth);
    }
}

void qx_DMDemoScoreBoard::drawHeaderRow(Vec2 origin, float width, float statWidth) {
    m_Pos = {origin.x + width - kStatsInset - statWidth, origin.y};
    for (const std::string& name : m_VisibleStatNames) statCell(name == "Frags" ? "Kills" : name, statWidth);
    const ui::TextStyle text = style(Font, TextFontSize, ui::Align::TopLeft);
    label({origin.x + kLevelX, origin.y}, {0, 0}, LocalizationText::GetText("Lv"), text, kWhite, kClear, false);
    label({origin.x + kNameX, origin.y}, {0, 0}, LocalizationText::GetText("Name"), text, kWhite, kClear, false);
}

void qx_DMDemoScoreBoard::rowCells(Vec2 position, float width, int rank, int level, const std::string& name) {
    const ui::TextStyle text{.font = Font, .fontSize = static_cast<float>(TextFontSize), .align = ui::Align::Left};
    label(position, {width, kRowHeight}, "", text, kWhite, m_CurrentRowColor, false);
    label({position.x + kRankX, position.y}, {kLevelX - kRankX - kNameGap, kRowHeight}, std::to_string(rank), text,
          kWhite, kClear, false);
    label({position.x + kLevelX, position.y}, {kNameX - kLevelX - kNameGap, kRowHeight}, std::to_string(level), text,
          kWhite, kClear, false);
    label({position.x + kNameX, position.y},
          {std::max(1.f, m_NameColumnWidth - kStatsInset - kNameX - kNameGap), kRowHeight}, name, text, kWhite, kClear,
          false);
}

void qx_DMDemoScoreBoard::nextRowColor(bool local) {
    if (local) {
        m_CurrentRowColor = m_TranspCyan;
    } else {
        m_CurrentRowColor = m_CurrentRowColor == m_TranspWhiteLine ? m_TranspBlackLine : m_TranspWhiteLine;
    }
}

void qx_DMDemoScoreBoard::drawPlayerRows(const Column& column, Vec2 origin, float width, float statWidth) {
    playerList.clear();
    for (qx_MPNetworkPlayer* player : qx_MPNetworkPlayer::Players()) {
        if (player && (!column.team || player->TeamNumber == column.number)) playerList.push_back(player);
    }
    sortByScore(playerList, scoreOf);
    for (std::size_t k = 0; k < playerList.size(); ++k) {
        const qx_MPNetworkPlayer& player = *playerList[k];
        const float y = origin.y + kRowHeight * static_cast<float>(k + 1);
        nextRowColor(player.isLocal());
        rowCells({origin.x, y}, width, static_cast<int>(k + 1), player.PlayerLv(),
                 qx_MPNetworkPlayer::GetName(player.ID()));
        m_Pos = {origin.x + width - kStatsInset - statWidth, y};
        for (const std::string& name : m_VisibleStatNames) statCell(statText(player, name), statWidth);
        if (player.isLocal()) m_CurrentRowColor = m_TranspBlackLine;
    }
}

void qx_DMDemoScoreBoard::drawBotRows(const Column& column, Vec2 origin, float width, float statWidth) {
    SceneController* controller = SceneController::instance.get();
    if (!controller) return;
    botList.clear();
    for (auto& [key, row] : controller->botDataList) {
        row.int4 = row.int2 - row.int3;
        if (listsRow(column, row)) botList.push_back(&row);
    }
    sortByScore(botList, [](const IdNumberVo* row) { return row->int4; });
    for (std::size_t k = 0; k < botList.size(); ++k) {
        const IdNumberVo& row = *botList[k];
        const bool local = row.str1 == localName();
        const float y = origin.y + kRowHeight * static_cast<float>(k + 1);
        nextRowColor(local);
        rowCells({origin.x, y}, width, static_cast<int>(k + 1), row.int5, row.str1);
        m_Pos = {origin.x + width - kStatsInset - statWidth, y};
        for (const std::string& name : m_VisibleStatNames) {
            if (name == "Ping") statCell(row.str2, statWidth);
            if (name == "Frags") statCell(std::to_string(row.int2), statWidth);
            if (name == "Deaths") statCell(std::to_string(row.int3), statWidth);
            if (name == "Score") statCell(std::to_string(row.int4), statWidth);
        }
        if (local) m_CurrentRowColor = m_TranspBlackLine;
    }
}

/// With the single-player sides, the column of side 2 lists team 1's rows and the other way round.
bool qx_DMDemoScoreBoard::listsRow(const Column& column, const IdNumberVo& row) {
    return !column.team || row.int1 != column.number;
}

int qx_DMDemoScoreBoard::botKills(const Column& column) {
    const SceneController* controller = SceneController::instance.get();
    if (!controller) return 0;
    int kills = 0;
    for (const auto& [key, row] : controller->botDataList)
        if (listsRow(column, row)) kills += row.int2;
    return kills;
}

}  // namespace qv
