/*
 * Maps each exchange file to its name in the program folder and to the name the viewer lists, and
 * fills in the per-run names. The three earlier files have fixed names; the six per-run names are
 * empty until DeriveExchangeFileNames sets them, so nameOf returns "" for those before then.
 */
#include "ExchangeFileNames.h"

#include "TextRules.h"

namespace tp {

std::string ExchangeFileNames::nameOf(ExchangeFile file) const {
    switch (file) {
    case ExchangeFile::Setup: return SetupFileName;
    case ExchangeFile::TenantList: return TenantListFileName;
    case ExchangeFile::OwnerList: return OwnerListFileName;
    case ExchangeFile::VendorList: return VendorListFileName;
    case ExchangeFile::Payment: return PaymentFileName;
    case ExchangeFile::PaymentLastDownload: return PaymentLastDownloadFileName;
    case ExchangeFile::Disbursement: return DisbursementFileName;
    case ExchangeFile::DistributionLastUpload: return DistributionLastUploadFileName;
    case ExchangeFile::DistributionResponse: return DistributionResponseFileName;
    }
    // Reached only for a value outside the listed cases, which gets an empty name.
    return {};
}

std::string ExchangeFileNames::shownNameOf(ExchangeFile file) const {
    std::string name = nameOf(file);
    switch (file) {
    case ExchangeFile::PaymentLastDownload:
    case ExchangeFile::DistributionLastUpload:
    // Drops the last four characters, the ".txt": "HX_Pelwin_Distribution_Response.txt" is listed
    // as "HX_Pelwin_Distribution_Response".
    case ExchangeFile::DistributionResponse: return name.substr(0, name.size() - 4);
    default: return name;
    }
}

void DeriveExchangeFileNames(ExchangeFileNames& names) {
    names.SiteCode = "HXOR";
    const std::string site = trim(names.SiteCode);
    names.SetupFileName = "HX_Pelwin_Setup_" + site + ".txt";
    names.TenantListFileName = "HX_Pelwin_Tenant_" + site + ".txt";
    names.PaymentFileName = "HX_Pelwin_PaymentFile.txt";
    names.OwnerListFileName = "HX_Pelwin_Owner_" + site + ".txt";
    names.VendorListFileName = "HX_Pelwin_Vendor_" + site + ".txt";
    names.DisbursementFileName = "HX_Pelwin_DisbursementPayment.txt";
}

}  // namespace tp
