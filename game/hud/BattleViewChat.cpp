// The chat's input in the battle view: on a desktop a field with a button to send; on a phone the same with keys to
// type with, in the HUD's look, since a phone has no keyboard of its own in a battle.

#include "engine/core/Template.h"
#include "engine/core/Text.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Box.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Placement.h"
#include "engine/ui/Text.h"
#include "game/battle/BattleMgr.h"
#include "game/battle/SceneController.h"
#include "game/foundation/Main.h"
#include "game/hud/BattleView.h"
#include "game/hud/HudParts.h"
#include "game/match/qx_MPDemoChat.h"
#include "kit/input/FirstPersonInput.h"

namespace qv {

using hud::setShown;

namespace {

constexpr const char* kKeyTemplate = "Prefab/UI/BattleView/ChatKey";
constexpr char32_t kSpaceKey = U' ';
constexpr float kKeyGap = 8;
constexpr float kRowHeight = 64;
constexpr float kCellsPerRow = 10;
constexpr Color kKeyColor = Color::hex(0x2a3643, 0.925f);
constexpr Color kKeyOnColor = Color::hex(0xffb31a, 0.9f);

/// A key and the cells of the row that it takes.
struct KeyCap {
    char32_t key;
    float cells = 1;
};

const std::vector<std::vector<KeyCap>>& keyRows() {
    static const std::vector<std::vector<KeyCap>> rows = [] {
        std::vector<std::vector<KeyCap>> made;
        for (const std::u32string_view row : {U"1234567890", U"qwertyuiop", U"asdfghjkl'"}) {
            made.emplace_back();
            for (const char32_t key : row) made.back().push_back({key});
        }
        made.push_back({{BattleView::kShiftKey, 1.5f}});
        for (const char32_t key : std::u32string_view(U"zxcvbnm")) made.back().push_back({key});
        made.back().push_back({BattleView::kBackKey, 1.5f});
        made.push_back({{U'?'}, {U'!'}, {U','}, {kSpaceKey, 5}, {U'.'}, {U'-'}});
        return made;
    }();
    return rows;
}

char32_t upper(char32_t c) {
    return c >= U'a' && c <= U'z' ? c - U'a' + U'A' : c;
}

void connectClick(SceneObject* object, BattleView* view, void (BattleView::*handler)()) {
    if (auto* button = object ? object->get<ui::Button>() : nullptr)
        button->clicked.connect(view, [view, handler] { (view->*handler)(); });
}

FirstPersonInput* heroInput() {
    SceneObject* hero = SceneController::heroObject();
    return hero ? hero->getInChildren<FirstPersonInput>(Inactive::Include) : nullptr;
}

}  // namespace

bool BattleView::chatInputOpen() {
    const qx_MPDemoChat* chat = qx_MPDemoChat::Chat();
    return BattleMgr::getInstance().isShowChatInput || Input::isTyping() || (chat && chat->textInputVisible());
}

SceneObject* BattleView::chatBar() const {
    return Main::isMobile() ? chatKeyboard.get() : chatInput.get();
}

ui::InputField* BattleView::chatField() const {
    SceneObject* bar = chatBar();
    return bar ? bar->get<ui::InputField>("InputMsg") : nullptr;
}

void BattleView::wireChat() {
    if (chatView) chatViewPosition_ = chatView->localPosition();
    for (SceneObject* bar : {chatInput.get(), chatKeyboard.get()}) {
        if (!bar) continue;
        connectClick(bar->find("BtnSend"), this, &BattleView::onSendChatClick);
        connectClick(bar->find("BtnCloseChat"), this, &BattleView::onCloseChatClick);
        if (auto* field = bar->get<ui::InputField>("InputMsg")) {
            field->changed.connect(this, [field](const std::string& text) {
                qx_MPDemoChat* chat = qx_MPDemoChat::Chat();
                if (!chat) return;
                // The chat keeps a line short of its longest, and the field shows what it kept.
                if (const std::string& kept = chat->typeInputLine(text); kept != text) field->setText(kept);
            });
        }
    }
    if (Main::isMobile()) buildChatKeys();
}

void BattleView::buildChatKeys() {
    SceneObject* keys = chatKeyboard ? chatKeyboard->find("Keys") : nullptr;
    const ui::Box* box = keys ? keys->get<ui::Box>() : nullptr;
    if (!box) return;
    const float cell = box->actualSize().x / kCellsPerRow;
    float y = 0;
    for (const std::vector<KeyCap>& row : keyRows()) {
        float x = 0;
        for (const KeyCap& key : row) {
            SceneObject& made = instantiate(kKeyTemplate, keys);
            if (auto* keyBox = made.get<ui::Box>()) keyBox->size = {cell * key.cells - kKeyGap, kRowHeight - kKeyGap};
            made.setLocalPosition({x + kKeyGap / 2, -y, 0});
            x += cell * key.cells;
            auto* caption = made.get<ui::Text>("Text");
            if (key.key == kBackKey) {
                setShown(made.find("Icon"), true);
            } else if (key.key == kShiftKey) {
                if (caption) caption->text = "Aa";
                chatShiftKey_ = &made;
            } else if (caption && key.key != kSpaceKey) {
                caption->text = encodeUtf8(std::u32string(1, key.key));
                if (key.key >= U'a' && key.key <= U'z') chatLetterKeys_.emplace_back(caption, key.key);
            }
            const char32_t typed = key.key;
            if (auto* button = made.get<ui::Button>())
                button->clicked.connect(this, [this, typed] { onChatKey(typed); });
        }
        y += kRowHeight;
    }
    refChatKeys();
}

void BattleView::refChatKeys() {
    for (const auto& [caption, key] : chatLetterKeys_) {
        if (caption) caption->text = encodeUtf8(std::u32string(1, chatShift_ ? upper(key) : key));
    }
    if (auto* image = chatShiftKey_ ? chatShiftKey_->get<ui::Image>() : nullptr)
        image->color = chatShift_ ? kKeyOnColor : kKeyColor;
}

void BattleView::onChatKey(char32_t key) {
    ui::InputField* field = chatField();
    if (!field) return;
    if (key == kShiftKey) {
        chatShift_ = !chatShift_;
        refChatKeys();
        return;
    }
    std::u32string text = decodeUtf8(field->text());
    if (key == kBackKey) {
        if (!text.empty()) text.pop_back();
    } else {
        text.push_back(chatShift_ ? upper(key) : key);
    }
    field->setText(encodeUtf8(text));
    // A capital starts a message; after the first letter the keys go back to small ones.
    const bool shift = field->text().empty();
    if (shift != chatShift_) {
        chatShift_ = shift;
        refChatKeys();
    }
}

void BattleView::onSendChatClick() {
    if (qx_MPDemoChat* chat = qx_MPDemoChat::Chat()) {
        if (ui::InputField* field = chatField()) chat->setInputLine(field->text());
        chat->Send();
    }
}

void BattleView::onCloseChatClick() {
    if (qx_MPDemoChat* chat = qx_MPDemoChat::Chat()) chat->HideTextInput();
}

void BattleView::updateChatInput() {
    qx_MPDemoChat* chat = qx_MPDemoChat::Chat();
    SceneObject* bar = chatBar();
    if (chat) chat->inputShownElsewhere = bar != nullptr;
    const bool open = bar && chat && chat->Visible() && chat->textInputVisible();
    if (open == chatBarOpen_) return;
    chatBarOpen_ = open;
    if (!bar) return;
    bar->setActive(open);
    ui::InputField* field = chatField();
    // On a phone the lines stay in view just above the keys, clear of the touch menu at the left; the kill feed and
    // the minimap give them the room while the player types.
    if (chatView && Main::isMobile() && chatKeyboard) {
        const auto* keys = chatKeyboard->get<ui::Box>();
        if (open && keys) {
            const float left = panel ? (ui::Placement::of(*panel).area.width - keys->size.x) / 2 : chatViewPosition_.x;
            chatView->setLocalPosition({left, chatKeyboard->localPosition().y + keys->size.y + 4, 0});
        } else {
            chatView->setLocalPosition(chatViewPosition_);
        }
    }
    if (open) {
        if (field) field->setText(chat->inputLine());
        chatShift_ = !field || field->text().empty();
        refChatKeys();
        // A desktop types into the field; a phone's keys write it, and bring up no keyboard of the system's.
        if (field && !Main::isMobile()) field->focus();
        if (chatView && !messagesList.empty()) {
            refChatTime = Time::now();
            chatView->setActive(true);
        }
    } else if (field) {
        field->blur();
        field->setText("");
    }
    if (!Main::isMobile()) {
        // The cursor is free while typing, for the button that sends.
        if (FirstPersonInput* input = heroInput()) input->freeCursor = open;
    }
}

}  // namespace qv
