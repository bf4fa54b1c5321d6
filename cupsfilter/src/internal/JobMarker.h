// Marker files: the filter leaves one file per job in the CUPS temporary
// folder, named by the job id and holding it, and removes the previous
// job's marker.
#pragma once

#include <optional>
#include <string>

class JobMarker
{
public:
    // tmpdir is the TMPDIR variable's value (null when unset). No marker
    // (IsUsable false) without a temporary folder or with a job id that is
    // not a positive decimal number.
    JobMarker(const char* tmpdir, const std::string& jobId);

    bool IsUsable() const { return m_path.has_value(); }
    const std::optional<std::string>& Path() const { return m_path; }
    // True when this job's marker can be opened for reading (links are not
    // followed, the open never waits), or when anything but a regular file
    // is at its path.
    bool Exists() const;
    // Creates this job's marker (never through an existing file or link)
    // holding the job id, then deletes the previous job's marker when that
    // is a regular file. Failures are ignored.
    void Write() const;

private:
    std::optional<std::string> m_path;
    std::optional<std::string> m_previousPath;
    std::string m_jobId;
};
