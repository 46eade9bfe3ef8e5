#pragma once

#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "game/foundation/message/MsgHandler.h"
#include "game/foundation/message/MsgType.h"

namespace qv {

/// The bus that carries game events to the views, so that neither side knows the other.
///
///     bus.addMessageLister(this, MsgType::REF_WEAPON_VIEW, {this, &BattleView::refWeaponView});
///     bus.sendMessage(this, MsgType::REF_WEAPON_VIEW, weaponId);
///
/// Delivery happens inside the send, to the receivers in the order that they first registered. A handler's exception
/// reaches the sender and ends the delivery. A receiver that has been destroyed is never called.
class MessagerMgr {
public:
    /// A row of a receiver's table of the messages that it hears.
    template <class T>
    struct Listener {
        MsgType::Name type;
        MsgHandler::Method<T> method;
    };

    static MessagerMgr& getInstance();

    /// A null receiver or handler, or an empty name, is an `Error`.
    void addMessageLister(const Tracked* reciver, std::string_view type, const MsgHandler& handle);
    void delMessageLister(const Tracked* reciver, std::string_view type, const MsgHandler& handle);

    /// Adds or removes a whole table; for a receiver's `onEnable` and `onDisable`.
    template <class T>
    void setListening(T* reciver, std::span<const Listener<std::type_identity_t<T>>> listeners, bool listening) {
        const auto change = listening ? &MessagerMgr::addMessageLister : &MessagerMgr::delMessageLister;
        for (const auto& [type, method] : listeners) (this->*change)(reciver, type, MsgHandler(reciver, method));
    }

    void sendMessage(std::string_view type) { deliver(nullptr, type, nullptr); }
    void sendMessage(MsgSender sender, std::string_view type) { deliver(sender, type, nullptr); }
    void sendMessage(MsgSender sender, std::string_view type, const MsgArgs& args) { deliver(sender, type, &args); }
    template <class... Values>
    void sendMessage(MsgSender sender, std::string_view type, const Values&... values) {
        if (handles_.contains(type)) sendMessage(sender, type, MsgArgs::of(values...));
    }

private:
    /// One receiver of one message, with its handlers in the order that they were added.
    struct MessageItem {
        Handle<const Tracked> reciver;
        std::vector<MsgHandler> handle;
    };

    MessageItem* find(std::string_view type, const Tracked* reciver);
    void deliver(MsgSender sender, std::string_view type, const MsgArgs* args);

    std::map<std::string, std::vector<MessageItem>, std::less<>> handles_;
};

}  // namespace qv
