#pragma once
// How often the relics that act on counted plays act: every this many counted plays, the relic of that
// name acts once (each must be positive). Read from the relic tables and held by the play controller.
#include <array>
#include <string_view>

namespace mk {

struct RelicPeriods {
    int relicRestoreArmorAfterPlayCard = 5;
    int relicRestoreFearAfterPlayCard = 5;
    int relicRestoreHpAfterPlayCard = 7;
    int relicRestoreHungryAfterPlayCard = 5;
    int relicRestoreManaAfterPlayCard = 5;
    int relicRandomEnemyDamageAfterPlayCard = 5;
    int relicAutomatUseSkill = 3;
    int relicTripleValue = 15;
};

// Each period with the name the relic table gives it, so that reading and checking them walk one list.
struct RelicPeriodField {
    std::string_view name;
    int RelicPeriods::*field;
};
inline constexpr std::array kRelicPeriodFields{
    RelicPeriodField{"relicRestoreArmorAfterPlayCard", &RelicPeriods::relicRestoreArmorAfterPlayCard},
    RelicPeriodField{"relicRestoreFearAfterPlayCard", &RelicPeriods::relicRestoreFearAfterPlayCard},
    RelicPeriodField{"relicRestoreHpAfterPlayCard", &RelicPeriods::relicRestoreHpAfterPlayCard},
    RelicPeriodField{"relicRestoreHungryAfterPlayCard", &RelicPeriods::relicRestoreHungryAfterPlayCard},
    RelicPeriodField{"relicRestoreManaAfterPlayCard", &RelicPeriods::relicRestoreManaAfterPlayCard},
    RelicPeriodField{"relicRandomEnemyDamageAfterPlayCard",
                     &RelicPeriods::relicRandomEnemyDamageAfterPlayCard},
    RelicPeriodField{"relicAutomatUseSkill", &RelicPeriods::relicAutomatUseSkill},
    RelicPeriodField{"relicTripleValue", &RelicPeriods::relicTripleValue},
};

} // namespace mk
