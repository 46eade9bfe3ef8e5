#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Data.h"
#include "tools/bake/Workspace.h"

namespace qv::bake {

/// One source file being baked, and a baker's only way to files.
///
/// Whatever the baker reads through it becomes a dependency: the job runs again exactly when one of those changes.
/// A job is used by one thread at a time.
class Job {
public:
    /// `code` stands for the baker's code and version.
    Job(const Workspace& workspace, std::string sourcePath, std::string name, std::string code = {});

    /// The source's place among the outputs, without extension: "art/sounds/UI/click.yaml" is "Audio/UI/click".
    const std::string& name() const { return name_; }
    /// True when the artist asked for a quick, rough result.
    bool isDraft() const { return workspace_.draft; }

    /// The job's own source file.
    Data source();
    /// Another YAML file, by its path under the content folder; parsed once.
    Data data(const std::string& path);
    /// The bytes of a file under the content folder.
    std::string content(const std::string& path);
    /// The bytes of a file that an earlier stage baked, such as "Texture/concrete.png".
    std::string baked(const std::string& path);

    /// Adds a result, by its path under the baked folder. A job may write any number.
    void write(const std::string& path, std::string bytes);

    /// The result of a slow step, computed only when no earlier bake by the same code has seen the same `inputs`.
    std::string remember(std::string_view inputs, const std::function<std::string()>& compute) const;

    /// Absence has a digest too: a job that found a file missing runs again when it appears.
    static std::string inputDigest(const std::optional<std::string>& bytes);
    /// Digests of what was read, by `Workspace::inputFile` name.
    const std::map<std::string, std::string>& inputs() const { return inputs_; }
    const std::map<std::string, std::string>& outputs() const { return outputs_; }

private:
    std::optional<std::string> tryRead(const std::string& input);
    std::string read(const std::string& input);

    const Workspace& workspace_;
    std::string sourcePath_;
    std::string name_;
    std::string code_;
    std::map<std::string, Data> parsed_;
    std::map<std::string, std::string> inputs_;
    std::map<std::string, std::string> outputs_;
};

}  // namespace qv::bake
