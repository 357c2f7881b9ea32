// What a project asks of every run: a comment (0 none, 1 free text, 2 chosen from the default list) and
// an electronic signature, for all runs and for runs that also process. Kept as the project's policies.
#pragma once

class ProjectRunSettings
{
public:
    int runComment = 0;
    int processComment = 0;
    int runSignature = 0;
    int processSignature = 0;

    // The current project's settings; a project without them (or no project) asks for nothing.
    static ProjectRunSettings Current();

    // The policy names the settings are kept under.
    static constexpr const char* kRunComment = "RunComment";
    static constexpr const char* kProcessComment = "ProcessComment";
    static constexpr const char* kRunSignature = "RunSignature";
    static constexpr const char* kProcessSignature = "ProcessSignature";
};
