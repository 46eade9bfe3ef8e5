#pragma once

#include <deque>

#include "engine/core/Math.h"
#include "kit/effects/SoundSet.h"
#include "net/NetworkBehaviour.h"

namespace qv {

/// The text chat of a match and the sink of its system lines. It draws only its input, and only while the battle view
/// does not: the lines go to the battle view as "REF_CHAT_MESSAGES", one a message, and the view wraps them by words.
/// Those who join later receive what was said before.
class qx_MPDemoChat : public net::NetworkBehaviour {
public:
    /// What a refused line of one's own does: sounds an error, or seems to have been sent.
    enum class MessageFilterBehavior { Alert, Silent };

    /// Null outside online play.
    static qx_MPDemoChat* Chat() { return chat_.get(); }
    static void AddMessage(const std::string& message, bool broadcast);

    bool Visible() const { return visible_; }
    void setVisible(bool visible);
    bool textInputVisible() const { return textInputVisible_; }
    const std::deque<std::string>& messages() const { return messages_; }

    /// What is being typed; the battle view's input writes it when it shows the input itself.
    const std::string& inputLine() const { return inputLine_; }
    void setInputLine(std::string line) { inputLine_ = std::move(line); }
    /// Takes a change to what is being typed. A line that reaches `MaxMessageLength` loses its last character, with
    /// the error sound, so the player hears where a message must end; returns the line as kept.
    const std::string& typeInputLine(std::string line);
    /// Set by the battle view while it draws the input, with a button to send and, on a phone, keys to type with.
    bool inputShownElsewhere = false;

    void Send();
    void ShowTextInput(bool isEnabled);
    void HideTextInput() { ShowTextInput(false); }
    void Clear() { messages_.clear(); }
    static std::string GetFormattedPlayerName(int ID);
    bool MessageOK(int senderID, std::string_view text) const;

    void onWake() override;
    void onEnable() override;
    void onGui() override;
    void onDisable() override;

    int MaxMessages = 100;
    int MaxMessageLength = 50;
    SoundSet ChatSound;
    SoundSet ChatErrorSound;
    MessageFilterBehavior FilterMode = MessageFilterBehavior::Alert;
    std::vector<int> mutedPlayers;

private:
    static inline Handle<qx_MPDemoChat> chat_;

    void AddChatMessage(const std::string& message, net::Sender sender);
    void addLine(const std::string& senderId, const std::string& line);
    void PlaySound(const SoundSet& clip);
    void readKeys();
    void drawLog() const;
    void drawTextInput();

    std::deque<std::string> messages_;
    std::string inputLine_;
    bool visible_ = true;
    bool textInputVisible_ = false;
    double soundEndTime_ = 0;
};

}  // namespace qv
