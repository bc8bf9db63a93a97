// The master files of the data dictionary, field for field in storage order.
// Each row: width, type, print mask, description; offsets follow from the
// sizes (the comment gives data number @ offset).
#include <iterator>
#include <vector>

#include "datafiles/layouts.h"

namespace qx {
namespace {

// QXDINVT
constexpr FieldDefinition kInventoryFields[] = {
    {18, FieldType::A, "\\                \\", "Item description."},  // 1 @0
    {3, FieldType::A, "\\ \\", "Vend code (1)"},  // 2 @18
    {3, FieldType::A, "\\ \\", "Vend code (2)"},  // 3 @21
    {3, FieldType::A, "\\ \\", "Vend code (3)"},  // 4 @24
    {6, FieldType::A, "\\    \\", "Vend stock (1)"},  // 5 @27
    {6, FieldType::A, "\\    \\", "Vend stock (2)"},  // 6 @33
    {6, FieldType::A, "\\    \\", "Vend stock (3)"},  // 7 @39
    {6, FieldType::S, "###.##", "Vend price (1)"},  // 8 @45
    {6, FieldType::S, "###.##", "Vend price (2)"},  // 9 @49
    {6, FieldType::S, "###.##", "Vend price (3)"},  // 10 @53
    {2, FieldType::A, "\\\\", "Vend PU desc (1)"},  // 11 @57
    {2, FieldType::A, "\\\\", "Vend PU desc (2)"},  // 12 @59
    {2, FieldType::A, "\\\\", "Vend PU desc (3)"},  // 13 @61
    {8, FieldType::S, "#####.##", "Vend CU to PU (1)"},  // 14 @63
    {8, FieldType::S, "#####.##", "Vend CU to PU (2)"},  // 15 @67
    {8, FieldType::S, "#####.##", "Vend CU to PU (3)"},  // 16 @71
    {2, FieldType::A, "\\\\", "Count unit (CU) desc."},  // 17 @75
    {2, FieldType::A, "\\\\", "Serv  unit (SU) desc."},  // 18 @77
    {8, FieldType::S, "#####.##", "SU to CU"},  // 19 @79
    {8, FieldType::S, "#####.##", "On order"},  // 20 @83
    {8, FieldType::S, "#####.##", "*Current order adjust"},  // 21 @87
    {8, FieldType::S, "#####.##", "Minimum level"},  // 22 @91
    {2, FieldType::A, "\\\\", "Temp PU desc"},  // 23 @95
    {5, FieldType::A, "\\   \\", "Posting interval"},  // 24 @97
    {1, FieldType::A, "!", "Item category"},  // 25 @102
    {4, FieldType::A, "\\  \\", "*Last FB post date"},  // 26 @103
    {5, FieldType::A, "\\   \\", "Misc. user flags"},  // 27 @107
    {8, FieldType::S, "#####.##", "post batches made"},  // 28 @112
    {8, FieldType::S, "#####.##", "post batch yield"},  // 29 @116
    {8, FieldType::S, "#####.##", "adj batches made"},  // 30 @120
    {8, FieldType::S, "#####.##", "adj batch yield"},  // 31 @124
    {8, FieldType::S, "#####.##", "temp on-hand"},  // 32 @128
    {8, FieldType::S, "#####.##", "temp proj usage"},  // 33 @132
    {8, FieldType::S, "#####.##", "not used"},  // 34 @136
    {8, FieldType::S, "#####.##", "beg inv     cur day"},  // 35 @140
    {8, FieldType::S, "#####.##", "end inv     cur day"},  // 36 @144
    {8, FieldType::S, "#####.##", "theo usage  cur day"},  // 37 @148
    {8, FieldType::S, "#####.##", "trans in    cur day"},  // 38 @152
    {8, FieldType::S, "#####.##", "trans out   cur day"},  // 39 @156
    {8, FieldType::S, "#####.##", "raw waste   cur day"},  // 40 @160
    {8, FieldType::S, "#####.##", "fin waste   cur day"},  // 41 @164
    {8, FieldType::S, "#####.##", "received    cur day"},  // 42 @168
    {6, FieldType::S, "###.##", "avg price   cur day"},  // 43 @172
    {8, FieldType::S, "#####.##", "beg inv     cur week"},  // 44 @176
    {8, FieldType::S, "#####.##", "end inv     cur week"},  // 45 @180
    {8, FieldType::S, "#####.##", "theo usage  cur week"},  // 46 @184
    {8, FieldType::S, "#####.##", "trans in    cur week"},  // 47 @188
    {8, FieldType::S, "#####.##", "trans out   cur week"},  // 48 @192
    {8, FieldType::S, "#####.##", "raw waste   cur week"},  // 49 @196
    {8, FieldType::S, "#####.##", "fin waste   cur week"},  // 50 @200
    {8, FieldType::S, "#####.##", "received    cur week"},  // 51 @204
    {6, FieldType::S, "###.##", "avg price   cur week"},  // 52 @208
    {8, FieldType::S, "#####.##", "beg inv     cur prd"},  // 53 @212
    {8, FieldType::S, "#####.##", "end inv     cur prd"},  // 54 @216
    {8, FieldType::S, "#####.##", "theo usage  cur prd"},  // 55 @220
    {8, FieldType::S, "#####.##", "trans in    cur prd"},  // 56 @224
    {8, FieldType::S, "#####.##", "trans out   cur prd"},  // 57 @228
    {8, FieldType::S, "#####.##", "raw waste   cur prd"},  // 58 @232
    {8, FieldType::S, "#####.##", "fin waste   cur prd"},  // 59 @236
    {8, FieldType::S, "#####.##", "received    cur prd"},  // 60 @240
    {6, FieldType::S, "###.##", "avg price   cur prd"},  // 61 @244
    {8, FieldType::S, "#####.##", "beg inv     prev week"},  // 62 @248
    {8, FieldType::S, "#####.##", "end inv     prev week"},  // 63 @252
    {8, FieldType::S, "#####.##", "theo usage  prev week"},  // 64 @256
    {8, FieldType::S, "#####.##", "trans in    prev week"},  // 65 @260
    {8, FieldType::S, "#####.##", "trans out   prev week"},  // 66 @264
    {8, FieldType::S, "#####.##", "raw waste   prev week"},  // 67 @268
    {8, FieldType::S, "#####.##", "fin waste   prev week"},  // 68 @272
    {8, FieldType::S, "#####.##", "received    prev week"},  // 69 @276
    {6, FieldType::S, "###.##", "avg price   prev week"},  // 70 @280
    {8, FieldType::S, "#####.##", "beg inv     prev prd"},  // 71 @284
    {8, FieldType::S, "#####.##", "end inv     prev prd"},  // 72 @288
    {8, FieldType::S, "#####.##", "theo usage  prev prd"},  // 73 @292
    {8, FieldType::S, "#####.##", "trans in    prev prd"},  // 74 @296
    {8, FieldType::S, "#####.##", "trans out   prev prd"},  // 75 @300
    {8, FieldType::S, "#####.##", "raw waste   prev prd"},  // 76 @304
    {8, FieldType::S, "#####.##", "fin waste   prev prd"},  // 77 @308
    {8, FieldType::S, "#####.##", "received    prev prd"},  // 78 @312
    {6, FieldType::S, "###.##", "avg price   prev prd"},  // 79 @316
    {8, FieldType::S, "#####.##", "ending invt post"},  // 80 @320
    {8, FieldType::S, "#####.##", "trans out post"},  // 81 @324
    {8, FieldType::S, "#####.##", "trans in post"},  // 82 @328
    {8, FieldType::S, "#####.##", "raw waste post"},  // 83 @332
    {8, FieldType::S, "#####.##", "receive post"},  // 84 @336
    {8, FieldType::S, "#####.##", "avg price post"},  // 85 @340
    {21, FieldType::A, "\\                   \\", "Telzon scan num"},  // 86 @344
};
// ends at 365
// QXDPAY
constexpr FieldDefinition kPayrollFields[] = {
    {26, FieldType::A, "\\                        \\", "EMPLOYEE NAME"},  // 1 @0
    {10, FieldType::A, "\\        \\", "POS/TIMECLOCK #"},  // 2 @26
    {6, FieldType::A, "\\    \\", "PAYROLL SYSTEM EMP #"},  // 3 @36
    {11, FieldType::A, "\\         \\", "SOCIAL SECURITY #"},  // 4 @42
    {1, FieldType::A, "!", "PAY TYPE"},  // 5 @53
    {9, FieldType::S, "######.##", "PAY RATE #1"},  // 6 @54
    {9, FieldType::S, "######.##", "PAY RATE #2"},  // 7 @58
    {9, FieldType::S, "######.##", "PAY RATE #3"},  // 8 @62
    {6, FieldType::S, "###.##", "REGULAR   HOURS #1"},  // 9 @66
    {6, FieldType::S, "###.##", "REGULAR   HOURS #2"},  // 10 @70
    {6, FieldType::S, "###.##", "REGULAR   HOURS #3"},  // 11 @74
    {6, FieldType::S, "###.##", "OVER TIME HOURS #1"},  // 12 @78
    {6, FieldType::S, "###.##", "OVER TIME HOURS #2"},  // 13 @82
    {6, FieldType::S, "###.##", "OVER TIME HOURS #3"},  // 14 @86
    {7, FieldType::S, "####.##", "FIXED DEDUCTION 1"},  // 15 @90
    {7, FieldType::S, "####.##", "FIXED DEDUCTION 2"},  // 16 @94
    {11, FieldType::A, "\\         \\", "MISC. DEDUCTION DESCRIP"},  // 17 @98
    {6, FieldType::S, "######", "ACCOUNT NUMBER"},  // 18 @109
    {7, FieldType::S, "####.##", "DEDUCTION AMOUNT"},  // 19 @113
    {1, FieldType::A, "!", "FED W/H OVERRIDE"},  // 20 @117
    {7, FieldType::S, "####.##", "FED W/H AMOUNT"},  // 21 @118
    {7, FieldType::S, "####.##", "TIPS"},  // 22 @122
    {7, FieldType::S, "####.##", "BONUS"},  // 23 @126
    {7, FieldType::S, "####.##", "MEAL ALLOW"},  // 24 @130
    {7, FieldType::S, "####.##", "GROSS SALES"},  // 25 @134
    {7, FieldType::S, "####.##", "MISC TOTAL 1"},  // 26 @138
    {7, FieldType::S, "####.##", "MISC TOTAL 2"},  // 27 @142
    {7, FieldType::S, "####.##", "MISC TOTAL 3"},  // 28 @146
    {7, FieldType::S, "####.##", "MISC TOTAL 4"},  // 29 @150
    {6, FieldType::A, "\\    \\", "MISC ALPHA FLAGS"},  // 30 @154
    {7, FieldType::S, "####.##", "MISC TOTAL 5"},  // 31 @160
    {7, FieldType::S, "####.##", "MISC TOTAL 6"},  // 32 @164
    {7, FieldType::S, "####.##", "MISC TOTAL 7"},  // 33 @168
    {7, FieldType::S, "####.##", "MISC TOTAL 8"},  // 34 @172
    {7, FieldType::S, "####.##", "MISC TOTAL 9"},  // 35 @176
    {7, FieldType::S, "####.##", "MISC TOTAL 10"},  // 36 @180
    {1, FieldType::A, "!", "MISC ALPHA 1"},  // 37 @184
    {2, FieldType::A, "\\\\", "MISC ALPHA 2"},  // 38 @185
    {7, FieldType::S, "####.##", "MISC TOTAL 11"},  // 39 @187
    {7, FieldType::S, "####.##", "MISC TOTAL 12"},  // 40 @191
    {7, FieldType::S, "####.##", "MISC TOTAL 13"},  // 41 @195
    {7, FieldType::S, "####.##", "MISC TOTAL 14"},  // 42 @199
    {7, FieldType::S, "####.##", "MISC TOTAL 15"},  // 43 @203
    {4, FieldType::I, "####", "MISC TOTAL 1"},  // 44 @207
    {4, FieldType::I, "####", "MISC TOTAL 2"},  // 45 @209
    {4, FieldType::I, "####", "MISC TOTAL 3"},  // 46 @211
    {4, FieldType::I, "####", "MISC TOTAL 4"},  // 47 @213
    {4, FieldType::I, "####", "MISC TOTAL 5"},  // 48 @215
    {4, FieldType::I, "####", "MISC TOTAL 6"},  // 49 @217
    {4, FieldType::I, "####", "MISC TOTAL 7"},  // 50 @219
    {4, FieldType::I, "####", "MISC TOTAL 8"},  // 51 @221
    {4, FieldType::I, "####", "MISC TOTAL 9"},  // 52 @223
    {4, FieldType::I, "####", "MISC TOTAL 10"},  // 53 @225
    {4, FieldType::I, "####", "MISC TOTAL 11"},  // 54 @227
    {4, FieldType::I, "####", "MISC TOTAL 12"},  // 55 @229
    {4, FieldType::I, "####", "MISC TOTAL 13"},  // 56 @231
    {4, FieldType::I, "####", "MISC TOTAL 14"},  // 57 @233
    {4, FieldType::I, "####", "MISC TOTAL 15"},  // 58 @235
};
// ends at 237
// QXDITEM
constexpr FieldDefinition kSalesItemFields[] = {
    {18, FieldType::A, "\\                \\", "description"},  // 1 @0
    {8, FieldType::S, "#####.##", "plu# (record key)"},  // 2 @18
    {2, FieldType::I, "##", "department number"},  // 3 @22
    {6, FieldType::S, "###.##", "Item price"},  // 4 @24
    {3, FieldType::I, "###", "recipe index"},  // 5 @28
    {4, FieldType::I, "####", "number sold    (CurDay)"},  // 6 @30
    {4, FieldType::I, "####", "number wasted  (CurDay)"},  // 7 @32
    {4, FieldType::I, "####", "number promo   (CurDay)"},  // 8 @34
    {7, FieldType::S, "####.##", "dollars sold   (CurDay)"},  // 9 @36
    {7, FieldType::S, "####.##", "dollars promo  (CurDay)"},  // 10 @40
    {4, FieldType::I, "####", "number sold    (CurWeek)"},  // 11 @44
    {4, FieldType::I, "####", "number wasted  (CurWeek)"},  // 12 @46
    {4, FieldType::I, "####", "number promo   (CurWeek)"},  // 13 @48
    {7, FieldType::S, "####.##", "dollars sold   (CurWeek)"},  // 14 @50
    {7, FieldType::S, "####.##", "dollars promo  (CurWeek)"},  // 15 @54
    {5, FieldType::I, "#####", "number sold    (CurPrd)"},  // 16 @58
    {4, FieldType::I, "####", "number wasted  (CurPrd)"},  // 17 @60
    {4, FieldType::I, "####", "number promo   (CurPrd)"},  // 18 @62
    {7, FieldType::S, "####.##", "dollars sold   (CurPrd)"},  // 19 @64
    {7, FieldType::S, "####.##", "dollars promo  (CurPrd)"},  // 20 @68
    {4, FieldType::I, "####", "number sold    (PrvWeek)"},  // 21 @72
    {4, FieldType::I, "####", "number wasted  (PrvWeek)"},  // 22 @74
    {4, FieldType::I, "####", "number promo   (PrvWeek)"},  // 23 @76
    {7, FieldType::S, "####.##", "dollars sold   (PrvWeek)"},  // 24 @78
    {7, FieldType::S, "####.##", "dollars promo  (PrvWeek)"},  // 25 @82
    {5, FieldType::I, "#####", "number sold    (PrvPrd)"},  // 26 @86
    {4, FieldType::I, "####", "number wasted  (PrvPrd)"},  // 27 @88
    {4, FieldType::I, "####", "number promo   (PrvPrd)"},  // 28 @90
    {7, FieldType::S, "####.##", "dollars sold   (PrvPrd)"},  // 29 @92
    {7, FieldType::S, "####.##", "dollars promo  (PrvPrd)"},  // 30 @96
    {7, FieldType::S, "####.##", "Current cost"},  // 31 @100
    {7, FieldType::S, "####.##", "PrvWeek cost"},  // 32 @104
    {7, FieldType::S, "####.##", "PrvPrd  cost"},  // 33 @108
    {4, FieldType::I, "####", "number sold    (Posting)"},  // 34 @112
    {4, FieldType::I, "####", "number wasted  (Posting)"},  // 35 @114
    {4, FieldType::I, "####", "number promo   (Posting)"},  // 36 @116
    {7, FieldType::S, "####.##", "dollars sold   (Posting)"},  // 37 @118
    {7, FieldType::S, "####.##", "dollars promo  (Posting)"},  // 38 @122
    {7, FieldType::S, "####.##", "fri sold per 100 vol"},  // 39 @126
    {7, FieldType::S, "####.##", "sat sold per 100 vol"},  // 40 @130
    {7, FieldType::S, "####.##", "sun sold per 100 vol"},  // 41 @134
    {7, FieldType::S, "####.##", "mon sold per 100 vol"},  // 42 @138
    {7, FieldType::S, "####.##", "tue sold per 100 vol"},  // 43 @142
    {7, FieldType::S, "####.##", "wed sold per 100 vol"},  // 44 @146
    {7, FieldType::S, "####.##", "thu sold per 100 vol"},  // 45 @150
    {1, FieldType::A, "!", "Menu (A-Z)"},  // 46 @154
    {4, FieldType::I, "####", "Work Station 1 Prep sec"},  // 47 @155
    {4, FieldType::I, "####", "Work Station 2 Prep sec"},  // 48 @157
    {4, FieldType::I, "####", "Work Station 3 Prep sec"},  // 49 @159
    {4, FieldType::I, "####", "Work Station 4 Prep sec"},  // 50 @161
    {4, FieldType::I, "####", "Work Station 5 Prep sec"},  // 51 @163
    {4, FieldType::I, "####", "Work Station 6 Prep sec"},  // 52 @165
    {3, FieldType::I, "###", "Food-bar INDEX"},  // 53 @167
    {3, FieldType::I, "###", "FB-price contrib %"},  // 54 @169
    {18, FieldType::A, "\\                \\", "ALT descriptor"},  // 55 @171
};
// ends at 189
// QXDHOUR
constexpr FieldDefinition kHourlyFields[] = {
    {7, FieldType::S, "####.##", "NET SALES"},  // 1 @0
    {7, FieldType::S, "####.##", "TRANSATION COUNT"},  // 2 @4
    {4, FieldType::A, "####.##", "***RESERVED***"},  // 3 @8
    {7, FieldType::S, "####.##", "LABOR DOLLARS"},  // 4 @12
    {7, FieldType::S, "####.##", "LABOR HOURS"},  // 5 @16
    {4, FieldType::A, "###.##", "***RESERVED***"},  // 6 @20
};
// ends at 24
// QXDFIN
constexpr FieldDefinition kFinancialFields[] = {
    {9, FieldType::D, "######.##", "TOT01"},  // 1 @0
    {9, FieldType::D, "######.##", "TOT02"},  // 2 @8
    {9, FieldType::D, "######.##", "TOT03"},  // 3 @16
    {9, FieldType::D, "######.##", "TOT04"},  // 4 @24
    {9, FieldType::D, "######.##", "TOT05"},  // 5 @32
    {9, FieldType::D, "######.##", "TOT06"},  // 6 @40
    {9, FieldType::D, "######.##", "TOT07"},  // 7 @48
    {9, FieldType::D, "######.##", "TOT08"},  // 8 @56
    {9, FieldType::D, "######.##", "TOT09"},  // 9 @64
    {9, FieldType::D, "######.##", "TOT10"},  // 10 @72
    {8, FieldType::S, "#####.##", "TOT11"},  // 11 @80
    {8, FieldType::S, "#####.##", "TOT"},  // 12 @84
    {8, FieldType::S, "#####.##", "TOT"},  // 13 @88
    {8, FieldType::S, "#####.##", "TOT"},  // 14 @92
    {8, FieldType::S, "#####.##", "TOT"},  // 15 @96
    {8, FieldType::S, "#####.##", "TOT"},  // 16 @100
    {8, FieldType::S, "#####.##", "TOT"},  // 17 @104
    {8, FieldType::S, "#####.##", "TOT"},  // 18 @108
    {8, FieldType::S, "#####.##", "TOT"},  // 19 @112
    {8, FieldType::S, "#####.##", "TOT"},  // 20 @116
    {8, FieldType::S, "#####.##", "TOT"},  // 21 @120
    {8, FieldType::S, "#####.##", "TOT"},  // 22 @124
    {8, FieldType::S, "#####.##", "TOT"},  // 23 @128
    {8, FieldType::S, "#####.##", "TOT"},  // 24 @132
    {8, FieldType::S, "#####.##", "TOT"},  // 25 @136
    {8, FieldType::S, "#####.##", "TOT"},  // 26 @140
    {8, FieldType::S, "#####.##", "TOT"},  // 27 @144
    {8, FieldType::S, "#####.##", "TOT"},  // 28 @148
    {8, FieldType::S, "#####.##", "TOT"},  // 29 @152
    {8, FieldType::S, "#####.##", "TOT"},  // 30 @156
    {8, FieldType::S, "#####.##", "TOT"},  // 31 @160
    {8, FieldType::S, "#####.##", "TOT"},  // 32 @164
    {8, FieldType::S, "#####.##", "TOT"},  // 33 @168
    {8, FieldType::S, "#####.##", "TOT"},  // 34 @172
    {8, FieldType::S, "#####.##", "TOT"},  // 35 @176
    {8, FieldType::S, "#####.##", "TOT"},  // 36 @180
    {8, FieldType::S, "#####.##", "TOT"},  // 37 @184
    {8, FieldType::S, "#####.##", "TOT"},  // 38 @188
    {8, FieldType::S, "#####.##", "TOT"},  // 39 @192
    {8, FieldType::S, "#####.##", "TOT"},  // 40 @196
    {8, FieldType::S, "#####.##", "TOT"},  // 41 @200
    {8, FieldType::S, "#####.##", "TOT"},  // 42 @204
    {8, FieldType::S, "#####.##", "TOT"},  // 43 @208
    {8, FieldType::S, "#####.##", "TOT"},  // 44 @212
    {8, FieldType::S, "#####.##", "TOT"},  // 45 @216
    {8, FieldType::S, "#####.##", "TOT"},  // 46 @220
    {8, FieldType::S, "#####.##", "TOT"},  // 47 @224
    {8, FieldType::S, "#####.##", "TOT"},  // 48 @228
    {8, FieldType::S, "#####.##", "TOT"},  // 49 @232
    {8, FieldType::S, "#####.##", "TOT"},  // 50 @236
    {8, FieldType::S, "#####.##", "TOT"},  // 51 @240
    {8, FieldType::S, "#####.##", "TOT"},  // 52 @244
    {8, FieldType::S, "#####.##", "TOT"},  // 53 @248
    {8, FieldType::S, "#####.##", "TOT"},  // 54 @252
    {8, FieldType::S, "#####.##", "TOT"},  // 55 @256
    {8, FieldType::S, "#####.##", "TOT"},  // 56 @260
    {8, FieldType::S, "#####.##", "TOT"},  // 57 @264
    {8, FieldType::S, "#####.##", "TOT"},  // 58 @268
    {8, FieldType::S, "#####.##", "TOT"},  // 59 @272
    {8, FieldType::S, "#####.##", "TOT"},  // 60 @276
    {8, FieldType::S, "#####.##", "TOT"},  // 61 @280
    {8, FieldType::S, "#####.##", "TOT"},  // 62 @284
    {8, FieldType::S, "#####.##", "TOT"},  // 63 @288
    {8, FieldType::S, "#####.##", "TOT"},  // 64 @292
    {8, FieldType::S, "#####.##", "TOT"},  // 65 @296
    {8, FieldType::S, "#####.##", "TOT"},  // 66 @300
    {8, FieldType::S, "#####.##", "TOT"},  // 67 @304
    {8, FieldType::S, "#####.##", "TOT"},  // 68 @308
    {8, FieldType::S, "#####.##", "TOT"},  // 69 @312
    {8, FieldType::S, "#####.##", "TOT"},  // 70 @316
    {8, FieldType::S, "#####.##", "TOT"},  // 71 @320
    {8, FieldType::S, "#####.##", "TOT"},  // 72 @324
    {8, FieldType::S, "#####.##", "TOT"},  // 73 @328
    {8, FieldType::S, "#####.##", "TOT"},  // 74 @332
    {8, FieldType::S, "#####.##", "TOT"},  // 75 @336
    {8, FieldType::S, "#####.##", "TOT"},  // 76 @340
    {8, FieldType::S, "#####.##", "TOT"},  // 77 @344
    {8, FieldType::S, "#####.##", "TOT"},  // 78 @348
    {8, FieldType::S, "#####.##", "TOT"},  // 79 @352
    {8, FieldType::S, "#####.##", "TOT"},  // 80 @356
    {8, FieldType::S, "#####.##", "TOT"},  // 81 @360
    {8, FieldType::S, "#####.##", "TOT"},  // 82 @364
    {8, FieldType::S, "#####.##", "TOT"},  // 83 @368
    {8, FieldType::S, "#####.##", "TOT"},  // 84 @372
    {8, FieldType::S, "#####.##", "TOT"},  // 85 @376
    {1, FieldType::A, "!", "MISC ALPHA 1"},  // 86 @380
    {1, FieldType::A, "!", "MISC ALPHA 2"},  // 87 @381
    {1, FieldType::A, "!", "MISC ALPHA 3"},  // 88 @382
    {10, FieldType::A, "\\        \\", "MISC ALPHA 4"},  // 89 @383
    {10, FieldType::A, "\\        \\", "MISC ALPHA 5"},  // 90 @393
    {8, FieldType::A, "\\      \\", "DATE YYYYMMDD"},  // 91 @403
    {2, FieldType::I, "##", "PERIOD #"},  // 92 @411
    {2, FieldType::I, "##", "WEEK #"},  // 93 @413
    {3, FieldType::A, "\\ \\", "DAY OF WEEK"},  // 94 @415
    {1, FieldType::A, "!", "PERIOD CLOSE FLAG"},  // 95 @418
    {1, FieldType::A, "!", "WEEK CLOSE FLAG"},  // 96 @419
    {1, FieldType::A, "!", "GL POST FLAG"},  // 97 @420
    {1, FieldType::A, "!", "PERIOD FLAG"},  // 98 @421
};
// ends at 422
// QXDXPOS
constexpr FieldDefinition kCrossRefFields[] = {
    {3, FieldType::I, "###", "RINGOUT FIELD"},  // 1 @0
    {1, FieldType::A, "!", "+/-"},  // 2 @2
    {1, FieldType::A, "!", "TYPE"},  // 3 @3
    {10, FieldType::A, "\\        \\", "SOURCE"},  // 4 @4
    {3, FieldType::I, "###", "TERMINAL NUMBER"},  // 5 @14
    {10, FieldType::A, "\\        \\", "POS FIELD"},  // 6 @16
};
// ends at 26
// LABSTD
constexpr FieldDefinition kLabourStandardsFields[] = {
    {7, FieldType::S, "####.##", "Type"},  // 1 @0
    {7, FieldType::S, "####.##", "Seconds"},  // 2 @4
    {7, FieldType::S, "####.##", "Min Staffing"},  // 3 @8
};
// ends at 12

// The calendar reads one more character after field 98 (offset 422); it
// has no dictionary entry because data number 99 ends the list.
constexpr FieldDefinition kCalendarExtra[] = {{1, FieldType::A, "!", "after PERIOD FLAG"}};

}  // namespace

// Gives the inventory record: 86 fields that end at byte 365 of a 380-byte record, so bytes
// 365-379 belong to no field but still count in the record length. The layout is built on the
// first call and later calls return the same object, so a caller may keep the reference or its
// address while the program runs.
const Layout& InventoryLayout() {
  // Offsets come from stored sizes, not widths: field 8 is 6 wide, but a single takes 4 bytes, so
  // it starts at 45 and field 9 at 49. The five accumulator segments are 9 singles, or 36 bytes,
  // each and start at 140, 176, 212, 248 and 284. Received of the previous week is field 62 + 7 =
  // 69, at 248 + 28 = 276. A row inserted before them would renumber and move what follows, and
  // the inventory_f constants would then name the wrong fields.
  static const Layout layout("inventory", "INVENTORY", "QXDINVT", 380, kInventoryFields);
  return layout;
}

// Describes the same file as InventoryLayout without field 86. Field(86) gives nullptr here and
// FieldsEnd is 344 instead of 365, while the record length stays 380, taken from the full layout.
// Positions in the file must therefore be reckoned from record_length, not from the end of the
// fields.
const Layout& PostingInventoryLayout() {
  // The call to InventoryLayout builds the full layout first if nobody has asked for it yet, so
  // callers need no particular order. Fields are copied with number, offset and size unchanged:
  // field 80 is at 320 in both. A row added among the first 85 of the inventory table would push
  // the present field 85 out of this copy, because the cut is by count.
  static const Layout layout("inventory-posting", "INVENTORY", InventoryLayout(), 85);
  return layout;
}

// Gives the payroll record: 58 fields ending at byte 237 of 256, which leaves 19 bytes unnamed.
// Descriptions do not identify a field here. "MISC TOTAL 1" is field 26, a single at 138, and also
// field 44, a 2-byte integer at 207, so code has to go by the data number.
const Layout& PayrollLayout() {
  // Text fields of odd size put numbers at odd offsets: field 17 takes 11 bytes from 98, so the
  // single of field 18 starts at 109 and that of field 19 at 113. Values have to be taken from the
  // slice as bytes. A float pointer laid on the record would be misaligned, and MBF is a different
  // number format from the IEEE one that common platforms use for float.
  static const Layout layout("payroll", "PAYROLL", "QXDPAY", 256, kPayrollFields);
  return layout;
}

// A second view of the payroll record in which field 24 changes type and the other fields keep
// number, type and offset. LayoutForFile answers a QXDPAY name with PayrollLayout, so this view
// has to be asked for directly or as FindLayout("employee"). The two must not be mixed for field
// 24: one reads four bytes as a single, the other the first two of them as an integer.
const Layout& EmployeeLayout() {
  // Copying and patching the payroll rows lets a change to that table reach this view too. The
  // indexes count from 0, one below the data number, so all[23] is field 24 and all[24] is field
  // 25. A row added or removed ahead of them would make both indexes, and the fixed offset 134,
  // point at the wrong place.
  static const auto specs = [] {
    std::vector<FieldDefinition> all(std::begin(kPayrollFields), std::end(kPayrollFields));
    all[23] = {4, FieldType::I, "####", "MEAL ALLOW"};  // field 24: 2 bytes, then 2 blanks
    // Without the fixed offset, field 25 would start at 130 + 2 = 132 and the later fields would
    // slide down with it, the last one ending at 235 instead of 237. One offset is enough, because
    // the constructor continues from it: field 26 lands at 134 + 4 = 138, as in PayrollLayout.
    all[24].offset = 134;                               // field 25 stays where it is
    return all;
  }();
  // The constructor copies what it needs from the rows, so specs is read just once, here, and must
  // be initialised first. Base name and record length equal those of PayrollLayout: for store
  // "001" both lead to the file name "QXDPAY.001" with records of 256 bytes.
  static const Layout layout("employee", "PAYROLL", "QXDPAY", 256, specs);
  return layout;
}

// Gives the sales item record: 55 fields ending at byte 189 of 200, which leaves 11 bytes without
// a field. Widths differ between like fields without changing the storage: number sold is 4 wide
// for the current week and 5 wide for the current period, yet a 2-byte integer in both.
const Layout& SalesItemLayout() {
  // Sales figures come in groups of five fields, three integers and two singles, or 3 x 2 + 2 x 4
  // = 14 bytes. The five groups from field 6 start at 30, 44, 58, 72 and 86, so dollars sold of
  // the previous week is field 21 + 3 = 24, at 72 + 6 = 78. The posting group repeats the pattern
  // from field 34 at 112, after the three cost fields. Keeping the order alike in each group is
  // what makes this arithmetic hold.
  static const Layout layout("salesitem", "SALES ITEM", "QXDITEM", 200, kSalesItemFields);
  return layout;
}

// Gives the hourly record, whose six fields of 4 bytes fill the 24 bytes exactly. The constructor
// accepts a field that ends right at the record length, but one more row would make it throw
// unless the length grew too.
const Layout& HourlyLayout() {
  // Fields 3 and 6 are text of width 4, so each takes 4 bytes although its mask looks numeric.
  // They keep labor dollars at 12 and labor hours at 16; removing field 3 would move both down by
  // 4 and renumber them.
  static const Layout layout("hourly", "HOURLY", "QXDHOUR", 24, kHourlyFields);
  return layout;
}

// Gives the financial record: 98 fields ending at byte 422 of 430. Fields 12 to 85 share the
// description "TOT", so a message or lookup has to use the data number to tell them apart. The
// byte at 422 is outside this layout and is reached through CalendarLayout.
const Layout& FinancialLayout() {
  // The number area has two strides. Fields 1-10 are doubles, field n at 8 x (n - 1), so field 10
  // is at 72. Fields 11-85 are singles, field n at 80 + 4 x (n - 11), so field 85 is at 80 + 296 =
  // 376 and the text fields begin at 380. Changing the type of one total would move each field
  // behind it, the date at 403 included.
  static const Layout layout("financial", "Financial", "QXDFIN", 430, kFinancialFields);
  return layout;
}

// Gives the cross reference record: six fields ending at byte 26 of 40, so the last 14 bytes have
// no field. FindLayout knows it as "xpos", while LayoutForFile finds it by the base name QXDXPOS;
// the two names are not interchangeable.
const Layout& CrossRefLayout() {
  // The integers are 3 wide but take 2 bytes each: field 1 covers 0-1, which puts the sign
  // character at 2, and field 5 covers 14-15, which puts field 6 at 16.
  static const Layout layout("xpos", "POS/Ring Out Cross Ref", "QXDXPOS", 40, kCrossRefFields);
  return layout;
}

// Gives the labor standards record: three singles at 0, 4 and 8 that fill its 12 bytes exactly, so
// no spare room is left for a further field. Type is stored as a single like the two figures
// beside it, not as a letter or an integer.
const Layout& LabourStandardsLayout() {
  static const Layout layout("labstd", "Labor Standards Setup", "LABSTD", 12,
                             kLabourStandardsFields);
  return layout;
}

// Gives the financial record with one field more than FinancialLayout. Fields 1-98 have the same
// numbers and slices in both, so code written for one reads them alike through the other.
// LayoutForFile answers a QXDFIN name with FinancialLayout, whose Field(99) is nullptr; code that
// needs the extra byte has to ask for this layout itself.
const Layout& CalendarLayout() {
  static const auto specs = [] {
    std::vector<FieldDefinition> all(std::begin(kFinancialFields), std::end(kFinancialFields));
    // The row has to go last: its number comes from its place, 98 + 1 = 99, and its offset of -1
    // sets it right after field 98, at 421 + 1 = 422. Placed earlier, it would shift the fields
    // behind it and break the calendar_f numbers. 99 is an ordinary field number for a Layout,
    // though the dictionary uses it as an end mark.
    all.push_back(kCalendarExtra[0]);
    return all;
  }();
  // The extra field ends at 423, within the 430 bytes, so the overrun check passes and 7 bytes
  // stay unnamed. The record length must remain equal to that of FinancialLayout, since both
  // describe the same file and a different length would misplace each record after the first.
  static const Layout layout("calendar", "Financial", "QXDFIN", 430, specs);
  return layout;
}

}  // namespace qx
