#pragma once
// A refusal of a rule class: the message the window shows (the system's own
// words) and the field it puts the focus on. One shape for every rule class,
// so that every window handles a refusal the same way:
//
//   if (auto r = aturan.periksa(...)) { Dialogs::warning(r->message); fokus(r->field); return; }
//
// A rule with a single field to go back to uses Refusal<> (no field).
// No widgets here.
#include <QString>

struct TanpaField {
    bool operator==(const TanpaField &) const = default;
};

template <class Field = TanpaField> struct Refusal {
    QString message;
    Field field{};
    bool operator==(const Refusal &) const = default;
};
