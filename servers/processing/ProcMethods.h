// The methods one request processes with: the method set or processing method the request names, else
// each injection's acquisition method set, or, for results processed again with their own methods, the
// processing method version each result was made with. Each method is fetched once per request.
#pragma once

#include <framework/core/CString.h>
#include <map>
#include <memory>
#include <model/data/MethSet.h>
#include <model/data/Method.h>
#include <model/data/ProcMeth.h>
#include <model/data/acquisition/AcqStatus.h>

class ProcSrvReq;
class Result;

class ProcMethods
{
public:
    // The method as the class asked for; null with `status` set (ACQ_BAD_ARGUMENT for another kind).
    template <class T> static std::unique_ptr<T> As(std::unique_ptr<::Method> method, int& status);

    // Fetches the method the request names; 0 or the status that refused it.
    int Load(const ProcSrvReq& request);

    // The method the request names for every channel, or null.
    const ProcMeth* Method() const { return m_method.get(); }
    // The method set an injection is processed with: the request's, else the one it was acquired with;
    // null with `status` set when the request names a processing method or the set cannot be read.
    const MethSet* MethSetFor(quint32 injectionId, int& status);
    // The processing method version the result was made with; null with `status` set without one.
    const ProcMeth* OwnMethodOf(const Result& result, int& status);
    // The current processing method of that name (a method set names its methods); null with `status`.
    const ProcMeth* Named(const CString& name, int& status);
    // The name of the method set the request names, or "".
    CString MethSetName() const { return m_methSet ? m_methSet->GetName() : CString(); }
    // True when results keep the methods they were made with.
    bool OwnMethods() const { return m_ownMethods; }

private:
    bool m_ownMethods = false;
    bool m_acquisitionSets = false;
    std::unique_ptr<MethSet> m_methSet;
    std::unique_ptr<ProcMeth> m_method;
    std::map<std::string, std::unique_ptr<MethSet>> m_acquisitionSetsByName;
    std::map<quint32, std::unique_ptr<ProcMeth>> m_ownById;
    std::map<std::string, std::unique_ptr<ProcMeth>> m_byName;
};

template <class T> std::unique_ptr<T> ProcMethods::As(std::unique_ptr<::Method> method, int& status)
{
    if (auto* typed = dynamic_cast<T*>(method.get())) {
        method.release();
        return std::unique_ptr<T>(typed);
    }
    if (status == 0)
        status = ACQ_BAD_ARGUMENT;
    return nullptr;
}
