// What the calculation-type wizard shows of the case: the fuel on the MAF basis and Feed 1's
// conditions (page 1), the gasification agents of Feeds 2 to 4 (page 2) and Product 1's
// conditions (page 3). Fields are addressed as the wizard addresses them, txtRun(index) and
// lblRun(index); every value through FormatRight with its pattern, temperatures in °C.
#pragma once
#include "casemodel/NumberText.h"
#include "casemodel/SimulationCase.h"
#include <string>
#include <vector>

namespace korvix {

struct WizardField {
    bool label = false;   // lblRun rather than txtRun
    int index = 0;        // 100·page + item
    std::string caption;  // the row caption beside it (the column caption for page 2)
};

// The fields of wizard page 1..3, in the order the page shows them.
const std::vector<WizardField>& WizardFields(int page);

// The text of a field; "" for a field the wizard does not have.
std::string WizardFieldText(const SimulationCase& sim, bool label, int index, const Regional& regional);

}  // namespace korvix
