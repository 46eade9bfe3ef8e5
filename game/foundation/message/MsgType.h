#pragma once

#include <string_view>

namespace qv {

/// The names of the messages on the bus, with the types of their arguments.
struct MsgType {
    using Name = std::string_view;

    static constexpr Name REF_PLAYER_INFO = "REF_PLAYER_INFO";
    static constexpr Name CHECK_TASK_STATE = "CHECK_TASK_STATE";
    /// Heard only when it has a sender.
    static constexpr Name SHOW_RANKING_LIST = "SHOW_RANKING_LIST";
    /// int: a `LoginResult`
    static constexpr Name LOGIN_RETURN_MSG = "LOGIN_RETURN_MSG";
    static constexpr Name JOINED_LOBBY_SUCCESS = "JOINED_LOBBY_SUCCESS";
    static constexpr Name BUY_WEAPON_SUCCESS = "BUY_WEAPON_SUCCESS";
    /// const CustomizePo*
    static constexpr Name BUY_CUSTOMIZE_SUCCESS = "BUY_CUSTOMIZE_SUCCESS";
    static constexpr Name REF_TEAM_SCORE = "REF_TEAM_SCORE";
    /// None, to open the chat panel; or two std::string: the sending player's id ("" for none) and the line
    static constexpr Name REF_CHAT_MESSAGES = "REF_CHAT_MESSAGES";
    /// int: the weapon's id
    static constexpr Name REF_WEAPON_VIEW = "REF_WEAPON_VIEW";
    /// int: the player's kills in the arms race
    static constexpr Name REF_NEXTSTEP_WEAPON = "REF_NEXTSTEP_WEAPON";
    /// KillInfoVo
    static constexpr Name ADD_KILL_INFO_LIST = "ADD_KILL_INFO_LIST";
    /// bool: show
    static constexpr Name SHOW_OR_HIDE_BATTLE_VIEW = "SHOW_OR_HIDE_BATTLE_VIEW";
    /// bool: show
    static constexpr Name SHOW_OR_HIDE_GAME_STAT_BAR = "SHOW_OR_HIDE_GAME_STAT_BAR";
    /// false; or true, the killer as a Handle<Component> (a network player or a bot's agent) and the KillInfoVo
    static constexpr Name SHOW_OR_HIDE_KILLER_INFO_VIEW = "SHOW_OR_HIDE_KILLER_INFO_VIEW";
    /// bool: show
    static constexpr Name SHOW_OR_HIDE_OPTION_VIEW = "SHOW_OR_HIDE_OPTION_VIEW";
    static constexpr Name EXIT_TO_MAIN_MEMU = "EXIT_TO_MAIN_MEMU";
    /// std::string: the title
    static constexpr Name SHOW_BATTLE_RESULT = "SHOW_BATTLE_RESULT";
    /// bool: show
    static constexpr Name SHOW_LEFT_FIRE_BUTTON = "SHOW_LEFT_FIRE_BUTTON";
};

}  // namespace qv
