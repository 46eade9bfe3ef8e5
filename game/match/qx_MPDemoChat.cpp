/*
 * Stores the chat's lines, exchanges them with the room and reads the keys that open, send and
 * close the input. System lines come in by the ChatMessage event and typed ones by Send, and
 * AddMessage either calls AddChatMessage across the room or runs it on this client alone. From
 * there addLine keeps the line and hands it to the battle view. Keys and drawing are served from
 * onGui, and so only while the chat is visible.
 */
#include "game/match/qx_MPDemoChat.h"

#include "engine/core/Fields.h"
#include "engine/core/Text.h"
#include "engine/core/Time.h"
#include "engine/core/Timer.h"
#include "engine/device/Screen.h"
#include "engine/input/Input.h"
#include "engine/ui/Gui.h"
#include "game/battle/BattleMgr.h"
#include "game/foundation/Main.h"
#include "game/foundation/message/MessagerMgr.h"
#include "game/foundation/util/FilterHelp.h"
#include "game/match/qx_MPMaster.h"
#include "game/match/qx_MPNetworkPlayer.h"
#include "kit/events/KitEvents.h"
#include "net/Client.h"

namespace qv {

QV_COMPONENT(qx_MPDemoChat, Component) {
    fields.add("MaxMessages", &qx_MPDemoChat::MaxMessages)
        .add("MaxMessageLength", &qx_MPDemoChat::MaxMessageLength)
        .add("ChatSound", &qx_MPDemoChat::ChatSound)
        .add("ChatErrorSound", &qx_MPDemoChat::ChatErrorSound);
}

namespace {

constexpr float kLineHeight = 20;
constexpr float kPadding = 2;
/// A line arrives whole or not at all; this bounds what a peer can make this client store.
constexpr std::size_t kMostReceivedBytes = 1024;

const ui::TextStyle kInputStyle{.fontSize = 18};

}  // namespace

void qx_MPDemoChat::onWake() {
    chat_ = this;
    // Anyone in the room may call this, so AddChatMessage checks size, muting and words on the
    // receiving side, whatever the sender has checked.
    accept("AddChatMessage", net::From::Anyone, &qx_MPDemoChat::AddChatMessage);
}

void qx_MPDemoChat::onEnable() {
    // Waking takes the handle in any case, while enabling takes it only when it is empty.
    if (!chat_) chat_ = this;
    GlobalEvents::ChatMessage.connect(
        this, [](const std::string& message, bool broadcast) { AddMessage(message, broadcast); });
    GlobalEvents::ClearChat.connect(this, [this] { Clear(); });
    // A phone opens the chat with its button, and has no Enter key to be told of.
    net::client().roomJoined.connect(this, [this] {
        if (!Main::isMobile()) after(1, this, [] { GlobalEvents::ChatMessage.emit("Press ENTER to CHAT", false); });
    });
}

void qx_MPDemoChat::onDisable() {
    GlobalEvents::ChatMessage.disconnect(this);
    GlobalEvents::ClearChat.disconnect(this);
    net::client().roomJoined.disconnect(this);
}

void qx_MPDemoChat::setVisible(bool visible) {
    visible_ = visible;
    // Keys are not read while the chat is hidden, so an input left open could not be closed with
    // Escape.
    if (!visible) HideTextInput();
}

bool qx_MPDemoChat::MessageOK(int senderID, std::string_view text) const {
    // Muting goes by network ID. Send asks with -1 for the player's own line, so that in practice
    // the word check decides. That check is an exact search that heeds upper and lower case.
    if (std::ranges::find(mutedPlayers, senderID) != mutedPlayers.end()) return false;
    return text.find("f00k") == std::string_view::npos && text.find("go kill yourself") == std::string_view::npos;
}

std::string qx_MPDemoChat::GetFormattedPlayerName(int ID) {
    return "[" + qx_MPNetworkPlayer::GetName(ID) + "] ";
}

void qx_MPDemoChat::AddMessage(const std::string& message, bool broadcast) {
    qx_MPDemoChat* chat = Chat();
    if (!chat) return;
    if (broadcast && net::client().inRoom()) {
        // The target includes this client, so a sent line is added here by the same call as
        // everywhere else; adding it here too would show it twice.
        chat->call("AddChatMessage", net::Target::allBuffered(), message);
    } else {
        chat->AddChatMessage(message, {});
    }
}

void qx_MPDemoChat::AddChatMessage(const std::string& message, net::Sender sender) {
    if (message.size() > kMostReceivedBytes) return;
    std::u32string text = decodeUtf8(message);
    std::string prefix;
    std::string senderId;
    // Sender 0 marks a system line, which skips the checks, the name, the cut and the sound.
    if (sender.id != 0) {
        if (!MessageOK(sender.id, message)) return;
        prefix = GetFormattedPlayerName(sender.id);
        senderId = std::to_string(sender.id);
        // The cut counts decoded characters, not bytes, so none is split in the middle: with the
        // default of 50, a line of 60 keeps its first 50.
        if (text.size() > static_cast<std::size_t>(MaxMessageLength)) text.resize(MaxMessageLength);
        PlaySound(ChatSound);
    }
    addLine(senderId, prefix + encodeUtf8(text));
}

void qx_MPDemoChat::addLine(const std::string& senderId, const std::string& line) {
    messages_.push_back(line);
    // Each call adds one line, so dropping one is enough to hold the limit: at 100, the 101st line
    // pushes out the first.
    if (std::ssize(messages_) > MaxMessages) messages_.pop_front();
    MessagerMgr::getInstance().sendMessage(this, "REF_CHAT_MESSAGES", senderId, line);
}

void qx_MPDemoChat::Send() {
    const std::string line = FilterHelp::getInstance().ReplaceSensitiveWords(inputLine_);
    if (!line.empty()) {
        if (MessageOK(-1, line)) {
            AddMessage(line, true);
        } else if (FilterMode == MessageFilterBehavior::Silent) {
            // The line is shown under the player's own name with the usual sound, but goes to
            // nobody else.
            addLine({}, GetFormattedPlayerName(net::client().localId()) + line);
            PlaySound(ChatSound);
        } else {
            PlaySound(ChatErrorSound);
        }
    }
    // The input is emptied and closed after a refused or empty line as well.
    inputLine_.clear();
    HideTextInput();
}

void qx_MPDemoChat::ShowTextInput(bool isEnabled) {
    // Only the change from closed to open is announced, so asking again for an open input sends
    // nothing.
    if (isEnabled && !textInputVisible_) MessagerMgr::getInstance().sendMessage(this, "REF_CHAT_MESSAGES");
    textInputVisible_ = isEnabled;
}

void qx_MPDemoChat::PlaySound(const SoundSet& clip) {
    // One end time serves both sounds: while one plays, the other is dropped, not queued.
    if (clip.empty() || Time::realNow() < soundEndTime_) return;
    soundEndTime_ = Time::realNow() + clip.play();
}

void qx_MPDemoChat::readKeys() {
    BattleMgr& battle = BattleMgr::getInstance();
    if (Input::pressed(Key::Return) || Input::pressed(Key::KeypadEnter)) {
        if (textInputVisible_) {
            Send();
        } else if (!Input::wasTyping()) {
            // The Return that confirms another box, as the lobby's password, is that box's: the match would begin
            // with the chat's input open and the player's keys going into it.
            ShowTextInput(true);
        }
    } else if (Input::pressed(Key::Escape)) {
        HideTextInput();
    } else if (battle.isShowChatInput) {
        // The flag is a request for one opening. It is cleared even if the input is already open,
        // or the input would come back after the next Escape.
        if (!textInputVisible_) ShowTextInput(true);
        battle.isShowChatInput = false;
    }
}

void qx_MPDemoChat::drawLog() const {
    const ui::Gui gui;
    const float top =
        std::max(0.f, static_cast<float>(messages_.size()) * kLineHeight + kPadding - Screen::height() * 0.33f);
    for (std::size_t i = 0; i < messages_.size(); ++i) {
        const float y = i * kLineHeight - top;
        if (y < 0) continue;
        gui.label({16, y, Screen::width() / 2.f, kLineHeight + 8}, messages_[i], {.fontSize = 18});
    }
}

const std::string& qx_MPDemoChat::typeInputLine(std::string line) {
    // This runs for every drawing of the input, so an unchanged line is let through without a new
    // sound. With a limit of 50, a line that reaches 50 characters is cut to 49.
    std::u32string text = decodeUtf8(line);
    if (line != inputLine_ && MaxMessageLength > 0 && std::ssize(text) >= MaxMessageLength) {
        text.resize(MaxMessageLength - 1);
        line = encodeUtf8(text);
        PlaySound(ChatErrorSound);
    }
    inputLine_ = std::move(line);
    return inputLine_;
}

void qx_MPDemoChat::drawTextInput() {
    const ui::Gui gui;
    const float width = Screen::width() * 0.3f;
    const Rect field{(Screen::width() - width) / 2, Screen::height() * 0.33f + kPadding, width, kLineHeight * 1.5f};
    // The field edits a copy, since typeInputLine must compare the new text with the old.
    std::string line = inputLine_;
    gui.textField(field, line, MaxMessageLength, kInputStyle);
    typeInputLine(std::move(line));
}

void qx_MPDemoChat::onGui() {
    if (!visible_) return;
    // Keys come before drawing, so an input opened now shows in the same pass. They are read even
    // when the battle view draws the input.
    readKeys();
    if (Main::debug && qx_MPMaster::Phase == qx_MPMaster::GamePhase::NotStarted) drawLog();
    if (textInputVisible_ && !inputShownElsewhere) drawTextInput();
}

}  // namespace qv
