// The settings of a site as qxsite shows and changes them:
//
//   qxsite show DIR                    every setting, one Name=value a line:
//                                      Stores, the context fields of qxsite.cfg,
//                                      and PayrollTransfer (FIXED or CSV)
//   qxsite set DIR Name=value ...      changes them
//   qxsite help DIR                    the suite's help texts into the site
//
// PayrollTransfer is the payroll transfer's format: FIXED writes records of
// 256 bytes, CSV comma-separated lines. It lives where the payroll program
// reads it, the first line of PAYTRANS in the data directory (the other lines
// stay as they are); the rest lives in qxsite.cfg, where a line changed keeps
// its place and the comments around it stay.
#pragma once
#include <ostream>
#include <string>
#include <vector>

namespace qx {

int ShowSiteSettings(const std::string& dir, std::ostream& out, std::ostream& err);
int SetSiteSettings(const std::string& dir, const std::vector<std::string>& assignments, std::ostream& out,
                    std::ostream& err);
int WriteSiteHelp(const std::string& dir, std::ostream& out, std::ostream& err);

}  // namespace qx
