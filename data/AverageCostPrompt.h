#pragma once

#include "Money.h"

#include <QString>
#include <optional>

class QWidget;

// The one question the data layer asks: whether to change a product's cost to a new average
// after goods were received or a receipt was taken back.
struct AverageCostQuestion {
    QString message; // the question as shown
    double currentCost = 0;
    double proposedCost = 0;
    QWidget* owner = nullptr; // the form the data object is bound to
};

class AverageCostPrompt {
public:
    virtual ~AverageCostPrompt() = default;
    // The cost chosen after Yes; no value after No or closing the prompt.
    virtual std::optional<double> Ask(const AverageCostQuestion& question) = 0;
};

// The prompt the main program shows; without one in place every question is answered No.
void SetAverageCostPrompt(AverageCostPrompt* prompt);
AverageCostPrompt* CurrentAverageCostPrompt();
