// Every item the finishing and image popups offer, picked once in a fresh
// session of every family: a pick either reaches the model or is refused
// aloud. An item that changes nothing and says nothing is a choice offered
// and dropped without a word.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "FilterTestSupport.h"
#include "HostRun.h"

namespace
{

using namespace hosttest;

const char* const kPanes[] = {"Finishing", "Image"};

struct Popup
{
    std::string id;
    std::vector<std::string> titles;
    std::string selected;
};

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The quoted text after key=" in a dump line.
std::string AttributeValue(const std::string& line, const std::string& key)
{
    const size_t at = line.find(key + "=\"");
    if (at == std::string::npos)
        return std::string();
    const size_t begin = at + key.size() + 2;
    return line.substr(begin, line.find('"', begin) - begin);
}

// The enabled popups of the shown pane with their items, from "dump controls"
// and the "items" runs that follow "# <id>" lines.
std::vector<Popup> EnabledPopups(const std::string& out)
{
    std::vector<Popup> popups;
    std::map<std::string, Popup*> byId;
    const std::vector<std::string> lines = Lines(out);
    for (const std::string& line : lines)
    {
        const size_t kind = line.find("PopUpButton id=");
        if (kind == std::string::npos || line.find(" disabled") != std::string::npos ||
            line.find(" hidden") != std::string::npos)
            continue;
        Popup popup;
        const size_t begin = kind + 15;
        popup.id = line.substr(begin, line.find(' ', begin) - begin);
        popup.selected = AttributeValue(line, "selected");
        popups.push_back(popup);
    }
    for (Popup& popup : popups)
        byId[popup.id] = &popup;
    Popup* current = nullptr;
    for (const std::string& line : lines)
    {
        if (line.compare(0, 2, "# ") == 0)
            current = byId.count(line.substr(2)) ? byId[line.substr(2)] : nullptr;
        else if (current && line.compare(0, 6, "item: ") == 0)
            current->titles.push_back(line.substr(6, line.rfind(" = ") - 6));
    }
    return popups;
}

std::set<std::string> ModelLines(const std::vector<std::string>& lines, size_t from, size_t to)
{
    std::set<std::string> model;
    for (size_t i = from; i < to; ++i)
        if (lines[i].compare(0, 7, "model: ") == 0)
            model.insert(lines[i]);
    return model;
}

class PopupChoiceHostTest : public ::testing::TestWithParam<std::string>
{
};

TEST_P(PopupChoiceHostTest, EveryOfferedItemTakesOrIsRefusedAloud)
{
    const std::string& family = GetParam();
    const std::string fresh = kNoSnmp + "load\npanes\n";
    size_t picked = 0;
    for (const char* pane : kPanes)
    {
        HostRun probe;
        probe.bundle = BundleOf(family);
        probe.ppd = TestPpdOf(family);
        const std::string kinds = "show " + std::string(pane) + "\ndump controls\n";
        ChildResult run = probe.Run(fresh + kinds);
        ASSERT_EQ(run.exitStatus, 0) << run.out << run.err;
        std::string listing;
        for (const Popup& popup : EnabledPopups(run.out))
            listing += "echo # " + popup.id + "\nitems " + popup.id + "\n";
        run = probe.Run(fresh + kinds + listing + "dump model\n");
        ASSERT_EQ(run.exitStatus, 0) << run.out << run.err;
        const std::vector<Popup> popups = EnabledPopups(run.out);
        const std::vector<std::string> before = Lines(run.out);
        const std::set<std::string> baseline = ModelLines(before, 0, before.size());
        ASSERT_FALSE(baseline.empty()) << run.out;

        // Each pick in a session of its own: the window closed and the
        // principal destroyed between picks, nothing saved. One host run per
        // popup keeps each run short.
        for (const Popup& popup : popups)
        {
            std::string script = fresh;
            for (const std::string& title : popup.titles)
            {
                if (title == popup.selected)
                    continue;
                script += "show " + std::string(pane) + "\necho ## " + popup.id + " " + title + "\npick " + popup.id +
                          " " + Quoted(title) + "\ndump model\nclose\ndestroy\nload\npanes\n";
            }
            HostRun host;
            host.bundle = BundleOf(family);
            host.ppd = TestPpdOf(family);
            run = host.Run(script);
            ASSERT_EQ(run.exitStatus, 0) << family << " " << pane << " " << popup.id << "\n" << run.out << run.err;
            const std::vector<std::string> lines = Lines(run.out);
            for (size_t i = 0; i < lines.size(); ++i)
            {
                if (lines[i].compare(0, 3, "## ") != 0)
                    continue;
                size_t end = i + 1;
                while (end < lines.size() && lines[end].compare(0, 3, "## ") != 0)
                    ++end;
                bool alert = false;
                std::string echo;
                for (size_t k = i + 1; k < end; ++k)
                {
                    alert = alert || lines[k].compare(0, 13, "alert shown: ") == 0;
                    if (lines[k].compare(0, 6, "pick: ") == 0)
                        echo = lines[k];
                }
                const bool changed = ModelLines(lines, i + 1, end) != baseline;
                const std::string what = family + " " + pane + " " + lines[i].substr(3);
                ++picked;
                EXPECT_TRUE(changed || alert) << what << ": taken and dropped without a word";
                // A pick that took shows its item; one refused aloud shows another.
                const std::string title = lines[i].substr(lines[i].find(' ', 3) + 1);
                if (!alert)
                    EXPECT_TRUE(Has(echo, "= \"" + title + "\"")) << what << ": " << echo;
                else
                    EXPECT_FALSE(Has(echo, "= \"" + title + "\"")) << what << ": refused, yet shown: " << echo;
            }
        }
    }
    // Guards the parsing above: every family offers choices on both panes.
    EXPECT_GT(picked, 10u) << family;
}

INSTANTIATE_TEST_SUITE_P(Families, PopupChoiceHostTest, ::testing::ValuesIn(kFamilies),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
