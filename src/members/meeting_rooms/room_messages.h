#pragma once

#include "platform/messagebox.h"
#include "platform/operation.h"

// The meeting-room operations tell every failure in an information box.
class InformationBoxes final : public FailureReporter {
public:
    void report(const QString &title, const QString &text) override { msg::messageBox(title, text); }
};
