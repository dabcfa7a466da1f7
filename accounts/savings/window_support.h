// What the savings and gradation windows share (with the picker and tab order of
// accounts/group_pick.h): the months a group has existed, and a save whose reads and writes run in one transaction.
#pragma once

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>

#include "accounts/group_pick.h"
#include "core/window.h"
#include "platform/db/transaction.h"

namespace velk::accounts {

// The frame of these windows: caption and size, a fixed border, no minimise or maximise
// button, not shown in the task bar.
void fixedWindow(ui::Form& w, std::string caption, int width, int height);

// Calendar-month boundaries from `from` to `to`: the days play no part, so 31/01 to 01/07 is 6.
int monthsBetween(const regional::DateTime& from, const regional::DateTime& to);

// The grades of Gradation, in order, as the items of `list`.
void fillGrades(Window& w, ui::ComboBox& list);

// The formation date of a registered group (Null when it has none); nothing when the code is
// no group's.
std::optional<db::Value> formationDate(Window& w, const std::string& group);

// The months a grade needs: more than this many to apply without a warning, at least this
// many to pass; none for a grade without a rule.
std::optional<int> monthsFor(const std::string& grade);

// A refusal found inside a save: shown once the transaction has been rolled back, so that no
// message box waits while the database is locked.
struct Refusal {
    std::string text;
    int style = vbCritical;
    std::string title;
};

enum class SaveOutcome { Saved, Refused, Failed };

// Runs `body` under one write transaction taken before its first read, so that no other
// program computes from the same balance or serial in between. `body` returns a refusal to
// store nothing, or nothing to have its writes committed. A database failure on the way rolls
// everything back and is reported ("Nothing was saved: ..."); the window stays as it was.
SaveOutcome guardedSave(Window& w, const std::function<std::optional<Refusal>()>& body);

}  // namespace velk::accounts
