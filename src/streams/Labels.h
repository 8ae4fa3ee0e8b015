// Labels of the independent variables and target functions, for the Results page and reports.
#pragma once
#include "casemodel/SimulationCase.h"
#include <string>
#include <vector>

namespace korvix {

// 12-character label of a VariableId.
std::string VariableLabel(const SimulationCase& sim, int id);
// 38-character label of an EquationId (37 for id 45).
std::string EquationLabel(const SimulationCase& sim, int id);
// The label as the Results page shows it: EquationLabel, with the products' sums named as
// products ("Product 1" where the reports say "Feed 5"), in the same width.
std::string ResultsEquationLabel(const SimulationCase& sim, int id);

// What the bare numbers of the Jacobian page stand for, for the case's lists as a run left them:
// rows[i - 1] names target function ListE[i], columns[j - 1] unknown ListV[j], each as
// "id  label" with the label trimmed.
struct JacobianNames {
    std::vector<std::string> rows;
    std::vector<std::string> columns;
};
JacobianNames JacobianLabels(const SimulationCase& sim);

}  // namespace korvix
