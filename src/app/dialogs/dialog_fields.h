#pragma once

#include <cstdint>
#include <optional>

#include "app/session/tracking_state.h"

namespace lumok {

// A decimal number written into a dialog field as the dialogs always wrote them ("%7f").
void ShowDecimalField(int id, double value);

// A number written as it is held: the shortest text that reads back as the same double ("145.85", not
// "145.850000").
void ShowStoredNumberField(int id, double value);

// The field's text read whole as a double (not cut to its first seven characters, which would move a typed
// longitude by a kilometre); a text that holds no number, or not a finite one, reads as 0.
double ReadDecimalField(int id);

// The field's text as a finite number, blanks around it allowed; nothing when the text holds anything else.
std::optional<double> ReadNumberField(int id);

// The field's leading decimal digits as an unsigned number; 0 when it begins with anything else (a minus
// sign included) or overflows.
std::uint32_t ReadUnsignedField(int id);

// The clock's current instant, as local time, in a date picker and a time picker.
void ShowLocalTimeInPickers(int datePicker, int timePicker, const TrackingState& clock);

// The drop-down list's selected entry, or fallback when none is selected.
int SelectedEntryOr(int id, int fallback);

}  // namespace lumok
