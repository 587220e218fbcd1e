// The desktop analytics service: every event and user property as one JSON line in the data folder.
#pragma once

#include "platform/AnalyticsService.h"

#include <filesystem>
#include <string>
#include <vector>

/// Lines look like {"t":"2027-01-01T00:00:00","event":"Game_Start","params":{"GameName":"5_TugOfWar"}} and
/// {"t":"...","userProperty":"level","value":"1"} (UTC times), appended through DataFile (bounded; the
/// first failure of a run is logged, later lines are kept in memory only). Without a data folder (stores in memory) the
/// lines are only kept in memory. The dependency check answers "available" in the next frame.
class DesktopAnalyticsService : public AnalyticsService {
public:
    /// `file` empty: keep lines in memory only.
    explicit DesktopAnalyticsService(std::filesystem::path file);

    /// The file in the current engine's data folder named by the settings ("analytics.fileName").
    static std::filesystem::path DefaultFile();

    void CheckAndFixDependencies(DependencyDone done) override;
    void TouchDefaultInstance() override {}
    void LogEvent(const std::string& name) override;
    void LogEvent(const std::string& name, const std::string& paramName,
                  const std::string& paramValue) override;
    void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& params) override;
    void SetUserProperty(const std::string& name, const std::string& value) override;

    const std::filesystem::path& file() const { return file_; }
    /// The lines written in this session, in order (the latest few thousand).
    const std::vector<std::string>& lines() const { return lines_; }

private:
    void Write(std::string line);

    static constexpr size_t kMemoryLines = 8192;
    /// The file starts afresh past this size (bytes): a desktop stand-in's log, not an archive.
    static constexpr size_t kMaxFileBytes = 8u << 20;
    std::filesystem::path file_;
    std::vector<std::string> lines_;
};
