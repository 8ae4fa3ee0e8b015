// A control array of a window: the controls of one kind under the index the program uses for
// them (100·stream + item, or a plain number), behind one lookup.
#pragma once
#include <QString>
#include <map>

namespace korvix::ui {

template <class Control>
class ControlArray {
public:
    // Adds the control under index and names it "<name>_<index>", so a test or a style sheet
    // finds it as the program addresses it.
    void Add(const char* name, int index, Control* control)
    {
        control->setObjectName(QString("%1_%2").arg(name).arg(index));
        m_controls[index] = control;
    }
    // The control of index; nullptr when the array has none there.
    Control* operator()(int index) const
    {
        const auto it = m_controls.find(index);
        return it == m_controls.end() ? nullptr : it->second;
    }
    const std::map<int, Control*>& all() const { return m_controls; }

private:
    std::map<int, Control*> m_controls;
};

}  // namespace korvix::ui
