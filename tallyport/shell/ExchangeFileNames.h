// ExchangeFileNames: the names of the exchange files in the program folder, one table used by the
// file writers and the viewer alike. The six per-run names stay empty until the credentials are
// complete (DeriveExchangeFileNames); the three names of earlier files are fixed.
#pragma once

#include <array>
#include <string>

namespace tp {

// Every exchange file, in the order the viewer lists them.
enum class ExchangeFile {
    Setup,
    TenantList,
    OwnerList,
    VendorList,
    Payment,
    PaymentLastDownload,
    Disbursement,
    DistributionLastUpload,
    DistributionResponse,
};

struct ExchangeFileNames {
    static constexpr const char* PaymentLastDownloadFileName = "HX_Pelwin_PaymentFile_LastDownload.txt";
    static constexpr const char* DistributionLastUploadFileName = "HX_Pelwin_Distribution_LastUpload.txt";
    static constexpr const char* DistributionResponseFileName = "HX_Pelwin_Distribution_Response.txt";

    static constexpr std::array<ExchangeFile, 9> All = {
        ExchangeFile::Setup,
        ExchangeFile::TenantList,
        ExchangeFile::OwnerList,
        ExchangeFile::VendorList,
        ExchangeFile::Payment,
        ExchangeFile::PaymentLastDownload,
        ExchangeFile::Disbursement,
        ExchangeFile::DistributionLastUpload,
        ExchangeFile::DistributionResponse,
    };

    std::string SiteCode;
    std::string SetupFileName;
    std::string TenantListFileName;
    std::string PaymentFileName;
    std::string OwnerListFileName;
    std::string VendorListFileName;
    std::string DisbursementFileName;

    // Whether DeriveExchangeFileNames has run.
    bool derived() const { return !SetupFileName.empty(); }
    // The file name in the program folder; "" for a per-run name not yet derived.
    std::string nameOf(ExchangeFile file) const;
    // The name as the viewer lists it: the three earlier files without their ".txt".
    std::string shownNameOf(ExchangeFile file) const;
};

// Fixes SiteCode ("HXOR") and the six per-run names.
void DeriveExchangeFileNames(ExchangeFileNames& names);

}  // namespace tp
