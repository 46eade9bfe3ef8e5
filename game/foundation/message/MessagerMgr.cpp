/*
 * Keeps the receivers of each message name with their handlers, and calls them when that name is
 * sent. Adding, removing and delivering share one map and look a receiver up through find.
 * Handlers run inside deliver and may change that map, so delivery asks it again before each call.
 */
#include "game/foundation/message/MessagerMgr.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace qv {
namespace {

void requireAll(const Tracked* reciver, std::string_view type, const MsgHandler& handle) {
    if (!reciver || type.empty() || !handle) throw Error("传入的参数含有null值");
}

}  // namespace

MessagerMgr& MessagerMgr::getInstance() {
    // Never destroyed: receivers unregister while the world is taken down.
    static MessagerMgr* const instance = new MessagerMgr;
    return *instance;
}

void MessagerMgr::addMessageLister(const Tracked* reciver, std::string_view type, const MsgHandler& handle) {
    requireAll(reciver, type, handle);
    std::vector<MessageItem>& items = handles_[std::string(type)];
    // Receivers that were destroyed without unregistering are swept out when someone next
    // registers for the name. This comes before find, because erasing would spoil the pointer that
    // it returns.
    std::erase_if(items, [](const MessageItem& item) { return !item.reciver; });
    if (MessageItem* item = find(type, reciver)) {
        item->handle.push_back(handle);
    } else {
        items.push_back({reciver, {handle}});
    }
}

void MessagerMgr::delMessageLister(const Tracked* reciver, std::string_view type, const MsgHandler& handle) {
    requireAll(reciver, type, handle);
    MessageItem* item = find(type, reciver);
    if (!item) return;
    // The search runs from the back: of handlers A, B, A, removing A leaves A, B. last.base()
    // points one past the match, hence the step back.
    const auto last = std::find(item->handle.rbegin(), item->handle.rend(), handle);
    if (last != item->handle.rend()) item->handle.erase(std::prev(last.base()));
    std::erase_if(handles_.find(type)->second, [](const MessageItem& other) { return other.handle.empty(); });
}

MessagerMgr::MessageItem* MessagerMgr::find(std::string_view type, const Tracked* reciver) {
    const auto items = handles_.find(type);
    if (items == handles_.end()) return nullptr;
    const auto item = std::ranges::find(items->second, reciver, [](const auto& entry) { return entry.reciver.get(); });
    return item != items->second.end() ? &*item : nullptr;
}

void MessagerMgr::deliver(MsgSender sender, std::string_view type, const MsgArgs* args) {
    const auto items = handles_.find(type);
    if (items == handles_.end()) return;
    // A handler may register and unregister anyone, so this walks a copy and skips those who have left.
    for (const MessageItem& item : std::vector(items->second)) {
        for (const MsgHandler& handle : item.handle) {
            // Tested before each handler, since the one before may have destroyed or unregistered
            // this receiver.
            if (item.reciver && find(type, item.reciver.get())) handle(sender, args);
        }
    }
}

}  // namespace qv
