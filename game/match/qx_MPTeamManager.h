#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "game/match/qx_MPTeam.h"

namespace qv {

template <class T>
class Fields;

/// The teams of an online match. A team's number is its position in `Teams`; number 0 is "NoTeam", which is how the
/// players of a free-for-all are kept.
class qx_MPTeamManager : public Component {
public:
    /// A team as content describes it.
    struct Entry {
        std::string name;
        Color color;
        std::string playerType;

        static void describe(Fields<Entry>& fields);
    };

    static constexpr const char* kNoTeam = "NoTeam";

    /// Null outside online play.
    static qx_MPTeamManager* Instance() { return instance_.get(); }
    static bool Exists() { return Instance() != nullptr; }
    /// "NoTeam" included; 0 without a manager.
    static int TeamCount();
    static bool IsValidTeamNumber(int number) { return number >= 0 && number < TeamCount(); }
    /// Null, empty and white for a number that is not valid.
    static qx_MPTeam* GetTeam(int number);
    static std::string GetTeamName(int number);
    static Color GetTeamColor(int number);
    /// Refreshes the manager's teams if there is one.
    static void refresh();

    const qx_MPPlayerType* GetTeamPlayerType(int number) const;
    std::string GetTeamPlayerTypeName(int number) const;
    /// Of equal teams the later; with nobody playing, any. There must be a team besides "NoTeam".
    int GetSmallestTeam() const;
    static int GetTeamSize(int number);
    virtual void RefreshTeams() {}

    /// The list is there from the wake, for those who count teams early; the player types come at the start, once the
    /// spawner that holds them is awake, wherever it lies among the match's components.
    void onWake() override;
    void onStart() override;
    void onEnable() override { instance_ = this; }
    void onDisable() override;

    std::vector<Entry> entries;
    std::vector<std::unique_ptr<qx_MPTeam>> Teams;

private:
    static inline Handle<qx_MPTeamManager> instance_;
};

}  // namespace qv
