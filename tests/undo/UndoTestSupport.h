// What the undo tests share: a history window that records what the manager tells it, commands
// that log their runs and can be made to fail, and the project-editing group with its view that
// the manager and the selection commands find as the main window's.
#pragma once

#include "core/ScratchFileManager.h"
#include "editor/EditTplProjGroupWnd.h"
#include "editor/TemplatesView.h"
#include "undo/HistoryWnd.h"
#include "undo/UndoManager.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

class RecordingHistoryWnd : public CHistoryWnd
{
public:
    void Update(int nCode, CCommand* pCommand) override { calls.emplace_back(nCode, pCommand); }
    std::vector<int> Codes() const
    {
        std::vector<int> codes;
        for (auto& c : calls) codes.push_back(c.first);
        return codes;
    }
    std::vector<std::pair<int, CCommand*>> calls;
};

// Logs "name+" for a run, "name-" for an undo, "!" after a refused call and "name~" when deleted.
class LoggingCommand : public CCommand
{
public:
    LoggingCommand(std::string name, std::vector<std::string>& log, std::map<CCommand*, std::string>* tags = nullptr)
        : m_name(std::move(name)), m_log(log), m_tags(tags)
    {
        m_strName = m_name.c_str();
    }
    ~LoggingCommand() override
    {
        m_log.push_back(m_name + "~");
        if (m_tags) m_tags->erase(this);
    }

    bool Execute() override
    {
        bool ok = !failExecute.count(++executes);
        m_log.push_back(m_name + (ok ? "+" : "+!"));
        if (ok) m_nState = stateDone;
        return ok;
    }
    bool Undo() override
    {
        bool ok = !failUndo.count(++undos);
        m_log.push_back(m_name + (ok ? "-" : "-!"));
        if (ok) m_nState = stateUndone;
        return ok;
    }

    // Calls (counted from 1) that fail.
    std::set<int> failExecute, failUndo;
    int executes = 0, undos = 0;

private:
    std::string m_name;
    std::vector<std::string>& m_log;
    std::map<CCommand*, std::string>* m_tags;
};

// A scratch manager that counts its live records.
class CountingScratch : public CScratchFileManager
{
public:
    int LiveRecords() const
    {
        int n = 0;
        for (DWORD h = 1; h < SCRATCH_HANDLE_COUNT; ++h)
            if (IsValidHandle(h)) ++n;
        return n;
    }
};

// The main window's project-editing group with its editing view and a recording history window.
// The manager is declared last so that it goes first, telling the history window.
class UndoHarness
{
public:
    UndoHarness()
    {
        s_group = &group;
        CEditTplProjGroupWnd::SetMainGroupLookup([] { return s_group; });
        group.AddMember(&view);
        group.SetHistoryWnd(&history);
    }
    ~UndoHarness()
    {
        delete manager;
        CEditTplProjGroupWnd::SetMainGroupLookup(nullptr);
        s_group = nullptr;
    }

    LoggingCommand* Cmd(const std::string& name)
    {
        auto* c = new LoggingCommand(name, log, &tags);
        Tag(c, name);
        return c;
    }
    void Tag(CCommand* c, const std::string& name) { tags[c] = name; }
    CCommand* Named(const std::string& name)
    {
        for (auto& [c, n] : tags)
            if (n == name) return c;
        return nullptr;
    }
    void Forget()
    {
        log.clear();
        history.calls.clear();
    }
    std::string Log() const
    {
        std::string s;
        for (auto& l : log) s += (s.empty() ? "" : " ") + l;
        return s;
    }
    // "U[oldest .. newest] R[first undone .. next to redo]".
    std::string State() const
    {
        auto list = [this](const CCommandList& l) {
            std::string s;
            for (POSITION pos = l.GetHeadPosition(); pos;) {
                CCommand* c = l.GetNext(pos);
                auto it = tags.find(c);
                s += (s.empty() ? "" : " ") + (it != tags.end() ? it->second : std::string(c->GetName()));
            }
            return s;
        };
        return "U[" + list(manager->GetUndoList()) + "] R[" + list(manager->GetRedoList()) + "]";
    }

    RecordingHistoryWnd history;
    CEditTplProjGroupWnd group;
    CTemplatesView view;
    std::vector<std::string> log;
    std::map<CCommand*, std::string> tags;
    CUndoManager* manager = new CUndoManager;

private:
    static inline CEditTplProjGroupWnd* s_group = nullptr;
};
