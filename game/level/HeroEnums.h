#pragma once
// The heroes and the kinds of damage a hero takes.
#include <optional>
#include <string_view>

namespace mk {

// The hero played; its number indexes every per-hero table.
enum class HeroType : int { knight = 0, vampire = 1, mage = 2, assassin = 3, necromancer = 4, barbarian = 5 };

inline constexpr int kHeroTypeCount = 6;

// The kind of a damage; it only decides which death achievement is reported.
enum class DamageType : int { spell = 0, hungry = 1, trap = 2, enemy = 3 };

std::string_view toName(HeroType value);
std::string_view toName(DamageType value);
std::optional<HeroType> heroTypeFromName(std::string_view name);
std::optional<DamageType> damageTypeFromName(std::string_view name);

} // namespace mk
