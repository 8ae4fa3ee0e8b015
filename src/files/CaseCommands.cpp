/*
 * Carries out the open, save and clear commands on the case, mostly by calling the reset, read and
 * write routines in an order that matters.
 */
#include "files/CaseCommands.h"
#include "files/FuelFile.h"
#include "files/SimulationFile.h"
#include <utility>

namespace korvix {

bool OpenSimulation(Session& session, const std::string& path, const std::string& previousName, ReadResult* details)
{
    SimulationCase opened = session.sim;
    ResetAll(opened, session.frontend);
    // The reader fills opened through this second session, so the early return below leaves
    // session.sim as it was.
    Session reading{opened, session.settings, session.regional, session.frontend, session.clock, session.write};
    std::string name = path;
    if (!ReadSimulationFile(reading, name, previousName, details)) return false;
    session.sim = std::move(opened);
    // Must follow the move, which replaces the whole case including its file name.
    session.sim.fileName = name;
    return true;
}

ReadResult OpenFuel(Session& session, int& s, std::string& path, const std::string& previousName)
{
    // A fuel that fails its check afterwards shows zeros for the pseudo-component, not the
    // values of the fuel before it.
    session.sim.fuelCalculated = false;
    ResetFuelData(session.sim);
    return ReadFuelFile(session, s, path, previousName);
}

WriteResult SaveSimulation(Session& session, const std::string& path)
{
    // Set before writing so that this file already carries the ratios; it stays set even when the
    // write fails.
    session.write.atomicRatios = true;
    return WriteSimulationFile(session, path);
}

void ClearSimulation(SimulationCase& sim, Frontend& frontend)
{
    ResetAll(sim, frontend);
    sim.fileName.clear();
    sim.simulationName.clear();
    GetListV(sim);
    GetListE(sim);
}

void ClearStream(SimulationCase& sim, int s, Frontend& frontend)
{
    ResetStream(sim, s, frontend);
    if (s >= 1 && s <= StreamCount) sim.ticks[static_cast<std::size_t>(s)] = StreamTicks{};
    // Comes after the ticks are emptied, so that the list is built from the cleared state.
    GetListV(sim);
}

void ClearFuel(SimulationCase& sim, Frontend& frontend)
{
    ResetFuelData(sim);
    ResetStream(sim, 1, frontend);
}

}  // namespace korvix
