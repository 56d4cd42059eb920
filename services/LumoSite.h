#pragma once

namespace lumo {

// The maker's values that the information page and the update check show.
// The addresses are placeholders of the reserved example domain until the
// project has a web site of its own; LUMO_UPDATE_URL overrides the update
// server for tests.
namespace LumoSite {
inline constexpr char16_t Author[] = u"Das Lumo-Team";
inline constexpr char16_t Maker[] = u"Lumo-Projekt";
inline constexpr char16_t MakerAddress[] = u"https://lumo.example.org/";
inline constexpr char16_t ProgramAddress[] = u"https://lumo.example.org/programme/";
inline constexpr char16_t UpdateBaseAddress[] = u"https://lumo.example.org/";
inline constexpr char16_t DisplayName[] = u"lumo.example.org";
}

} // namespace lumo
