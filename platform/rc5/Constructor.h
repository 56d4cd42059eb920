/*
 * Declares the factory class whose members return the service objects; InterfaceVersion reports
 * the compiled rc5::InterfaceVersion, so a caller can compare it with the version it expects.
 */
#pragma once
#include "platform/rc5/RichClient.h"

namespace lumo {

// The one factory of the services module.
class Constructor final : public rc5::cConstructor
{
public:
    std::shared_ptr<rc5::cConnection> Connection() override;
    std::shared_ptr<rc5::cCollection> Collection(bool uniqueKeys, rc5::CompareMode mode) override;
    std::shared_ptr<rc5::cStringBuilder> StringBuilder() override;
    std::shared_ptr<rc5::cFSO> FSO() override;
    std::shared_ptr<rc5::cStream> Stream() override;
    std::shared_ptr<rc5::cCrypt> Crypt() override;
    std::shared_ptr<rc5::cDownload> Download() override;
    int InterfaceVersion() const override { return rc5::InterfaceVersion; }
};

} // namespace lumo
