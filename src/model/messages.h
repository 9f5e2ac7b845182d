// SPDX-License-Identifier: GPL-3.0-or-later
// Every message the program shows a user, in one table: the window's boxes and questions, the
// reports at the end of a run, the progress counts, the causes under a failure, and the
// companion's console messages. Texts are UTF-8 here; the core takes them in Shift_JIS like its
// other texts. A part that varies (a count, a file name) is a numbered placeholder, %1 to %9.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace kurovane {

// A message with N placeholders. The count is checked against the text when it is compiled, and
// against the arguments wherever the message is filled, so no user ever sees a bare "%2".
template <int N>
class MessageText {
public:
    consteval MessageText(const char* utf8) : utf8_(utf8)
    {
        if (!PlaceholdersAre(utf8_))
            throw "the text must hold each of %1 to %N, and no other placeholder";
    }
    std::string_view utf8() const { return utf8_; }

private:
    static constexpr bool PlaceholdersAre(std::string_view text)
    {
        unsigned seen = 0;
        for (size_t i = 0; i + 1 < text.size(); ++i) {
            if (text[i] != '%' || text[i + 1] < '1' || text[i + 1] > '9')
                continue;
            const int number = text[i + 1] - '0';
            if (number > N)
                return false;
            seen |= 1u << number;
        }
        return seen == ((1u << (N + 1)) - 2);
    }

    std::string_view utf8_;
};

// Replaces each %1 to %9 in text by its argument, in one pass: an argument holding "%1" (a file
// name may) stays as it is.
std::string FillPlaceholders(std::string_view text, std::initializer_list<std::string_view> args);

// The message in Shift_JIS, its arguments in Shift_JIS too.
std::string MessageInSjis(std::string_view utf8, std::initializer_list<std::string_view> args);

template <int N, typename... Args>
std::string Message(const MessageText<N>& message, const Args&... args)
{
    static_assert(sizeof...(Args) == N, "one argument for each placeholder");
    return MessageInSjis(message.utf8(), {std::string_view(args)...});
}

// The message in UTF-8, for the console and Qt's strings; its arguments in UTF-8.
template <int N, typename... Args>
std::string MessageUtf8(const MessageText<N>& message, const Args&... args)
{
    static_assert(sizeof...(Args) == N, "one argument for each placeholder");
    return FillPlaceholders(message.utf8(), {std::string_view(args)...});
}

namespace msg {

// Export of navi and POIX files to a sheet.
inline constexpr MessageText<0> kExportDone{"表計算ファイルへの変換を終了しました"};
inline constexpr MessageText<1> kExportPointsWritten{"%1 個の地点を書き出しました"};
inline constexpr MessageText<1> kExportInputsWithoutPoints{"地点のないファイル: %1"};
inline constexpr MessageText<2> kExportStopped{"%1 個のファイル（%2 行）を変換したところで中止しました"};
inline constexpr MessageText<0> kExportNoFileName{"保存するファイルの名前を指定してください"};
inline constexpr MessageText<0> kExportOntoInput{"変換するファイルと同じファイルには保存できません"};
inline constexpr MessageText<0> kExportOverwrite{"同じ名前のファイルを上書き消去してもよろしいですか"};
inline constexpr MessageText<1> kExportBadPoix{"POIXの形式が不正です\n%1"};
inline constexpr MessageText<0> kExportFailed{"変換に失敗しました"};

// Creation of POIX files from a sheet.
inline constexpr MessageText<0> kCreationOverwrite{"すでにあるファイルを上書き消去してもよろしいですか"};
inline constexpr MessageText<1> kCreationDone{"%1 個の位置情報ファイルを作成しました"};
inline constexpr MessageText<2> kCreationStopped{"%1 行から %2 個の位置情報ファイルを作成したところで中止しました"};
inline constexpr MessageText<1> kCreationSkippedPoints{"座標が使えない %1 個の地点を飛ばしました"};
inline constexpr MessageText<1> kCreationSkippedLines{"%1 行は位置情報にしませんでした"};
inline constexpr MessageText<1> kCreationReplacedRows{"%1 行で Shift_JIS にない文字を「?」に置き換えました"};
inline constexpr MessageText<1> kCreationOlderFiles{"%1 は前回のまま残っています"};
inline constexpr MessageText<2> kCreationFileRange{"%1～%2"};
inline constexpr MessageText<1> kCreationFolderNotRecorded{"フォルダーを設定ファイル %1 に記録できませんでした"};
inline constexpr MessageText<1> kCreationBadData{"データの形式が異常です\n%1"};
inline constexpr MessageText<0> kCreationCannotOpen{"ファイルを開けません"};
inline constexpr MessageText<0> kCreationFailed{"作成に失敗しました"};
inline constexpr MessageText<2> kCreationFilesBeforeFailure{"失敗するまでに %1 個の位置情報ファイルを %2 に作成しました"};
inline constexpr MessageText<0> kCreationFolderInUse{"別の作成がこのフォルダーに書き込んでいます (終わってからやり直してください)"};

// What became of each line: the results and reasons of the report and the window's point list.
// Behind a count whose lines the window lists; the console, which has no such list, leaves it out.
inline constexpr MessageText<0> kSeeDetails{"（詳細を参照）"};
inline constexpr MessageText<0> kLineCreated{"作成"};
inline constexpr MessageText<0> kLineSkipped{"除外"};
inline constexpr MessageText<0> kLineHeader{"見出し"};
inline constexpr MessageText<0> kLineFailed{"失敗"};
inline constexpr MessageText<0> kReasonBeforeHeader{"見出し行より前なので日本測地系で読みました"};
inline constexpr MessageText<0> kReasonLatitudeOutOfRange{"緯度が90度を超えています（経度と緯度の列が逆では）"};
inline constexpr MessageText<0> kReasonLongitudeOutOfRange{"経度が180度を超えています"};
inline constexpr MessageText<0> kReasonBlank{"空の行です"};
inline constexpr MessageText<0> kReasonOneField{"項目が一つしかありません"};
inline constexpr MessageText<0> kReasonNoLongitude{"経度（1列目）が空です"};
inline constexpr MessageText<0> kReasonNoLatitude{"緯度（2列目）が空です"};
inline constexpr MessageText<0> kReasonLongitudeNotDigit{"経度（1列目）が数字で始まっていません"};
inline constexpr MessageText<0> kReasonLatitudeNotDigit{"緯度（2列目）が数字で始まっていません"};
inline constexpr MessageText<0> kReasonHeaderWgs84{"見出し行: ここから世界測地系 (WGS84)"};
inline constexpr MessageText<0> kReasonHeaderTokyo{"見出し行: ここから日本測地系"};
inline constexpr MessageText<0> kReasonPointNoCoordinates{"座標がありません"};
inline constexpr MessageText<0> kReasonPointUnreadable{"座標が数ではありません"};
inline constexpr MessageText<0> kReasonPointOutOfRange{"座標が範囲を超えています (経度は180度、緯度は90度まで)"};
inline constexpr MessageText<0> kReasonPointWestOrSouth{"西経か南緯の地点です"};
inline constexpr MessageText<0> kDatumTokyo{"日本測地系"};
inline constexpr MessageText<0> kDatumWgs84{"世界測地系"};

// Where the creation report is not written, and why (the file named under them).
inline constexpr MessageText<0> kReportRefused{"ここには報告を保存できません"};
inline constexpr MessageText<0> kReportIsSheet{"作成に使う表計算ファイルです"};
inline constexpr MessageText<0> kReportIsPoixFile{"作成先フォルダーの位置情報ファイル (dataNNN.poix) です"};
inline constexpr MessageText<0> kReportIsSettings{"設定ファイルです"};
inline constexpr MessageText<0> kReportNoFile{"ファイルでもパイプでも端末でもありません"};

// Sheets creation cannot read.
inline constexpr MessageText<0> kGpxNoWaypoints{
    "GPXファイルにウェイポイントがありません\nルートとトラックは位置情報ファイルにできません"};
inline constexpr MessageText<0> kKmlNoPoints{"KMLファイルにポイントがありません\nラインとポリゴンは位置情報ファイルにできません"};
inline constexpr MessageText<0> kWorkbookOpenFailed{"ﾌｧｲﾙを開くことに失敗しました"};
inline constexpr MessageText<0> kWorkbookProtected{"パスワードで保護されたブックは開けません"};
inline constexpr MessageText<0> kWorkbookUnknownFormat{"未知のフォーマット."};

// File errors, by code.
inline constexpr MessageText<0> kFileNotFound{"ファイルが見つかりません"};
inline constexpr MessageText<0> kFileAccessDenied{"ファイルにアクセスできません"};
inline constexpr MessageText<0> kFileInUse{"ファイルは他のプロセスで使用されています"};
inline constexpr MessageText<1> kFileErrorCode{"ファイルエラー(%1)"};

// The cause under a failure's message: where it was, then what was wrong there.
inline constexpr MessageText<1> kCauseFile{"ファイル: %1"};
inline constexpr MessageText<2> kCauseFileLine{"ファイル: %1 の %2 行目"};
inline constexpr MessageText<1> kCauseLine{"%1 行目"};
inline constexpr MessageText<2> kCausePlaceWhat{"%1: %2"};
inline constexpr MessageText<1> kCauseFolder{"フォルダー: %1"};
inline constexpr MessageText<0> kCauseNotWritable{"書き込めません"};
inline constexpr MessageText<0> kCauseNoLongitude{"経度が数ではありません"};
inline constexpr MessageText<0> kCauseNoLatitude{"緯度が数ではありません"};
inline constexpr MessageText<0> kCauseTooFewFields{"項目が足りません"};
inline constexpr MessageText<0> kCauseNoSheet{"表計算ファイルではありません"};
inline constexpr MessageText<0> kCauseBrokenPackage{"ZIPファイルが壊れています"};
inline constexpr MessageText<0> kCauseBrokenWorkbook{"エクセルファイルが壊れているか、途中で切れています"};
inline constexpr MessageText<1> kCauseNoLibrary{"ライブラリを読み込めません (%1)"};
inline constexpr MessageText<1> kCauseUnreadableAs{"%1として読めません"};
inline constexpr MessageText<0> kCauseWrittenBookBroken{"書き出したブックが壊れています (ディスクの空きを確かめてください)"};
// What was wrong in a damaged sheet or map file, or one asking for more than any real one holds.
inline constexpr MessageText<0> kCauseFirstSheetMissing{"最初のシートが見つかりません"};
inline constexpr MessageText<0> kCauseSharedStringsMissing{"共有文字列がありません"};
inline constexpr MessageText<1> kCauseSharedStringMissing{"共有文字列 %1 がありません"};
inline constexpr MessageText<0> kCauseTooManySharedStrings{"共有文字列が多すぎます"};
inline constexpr MessageText<0> kCauseTooManyRepeatedCells{"繰り返されたセルが多すぎます"};
inline constexpr MessageText<0> kCauseTooMuchRepeatedText{"プレースマークのポイントと文字が多すぎます"};

// Mail to the navi unit.
inline constexpr MessageText<0> kMailSettingsInvalid{"メールの設定が正しくありません"};
inline constexpr MessageText<0> kMailNotSent{"メールを送信できません"};
inline constexpr MessageText<1> kMailSent{"%1 個のメールを送信しました"};
inline constexpr MessageText<0> kMailBadSecurity{"暗号化の設定が正しくありません"};
inline constexpr MessageText<0> kMailBadPort{"ポート番号が正しくありません"};
inline constexpr MessageText<0> kMailBadUser{"ユーザー名が正しくありません"};
inline constexpr MessageText<0> kMailBadDomain{"ナビのメールドメインが正しくありません"};
inline constexpr MessageText<1> kMailReservedDomain{"ナビのメールドメイン %1 は例示用で、メールは届きません"};
inline constexpr MessageText<0> kMailSetDomainInDialog{"「…」ボタンの「メール送信の設定」で指定してください"};
inline constexpr MessageText<0> kMailLoginNeedsTls{"ログインには暗号化 (STARTTLS または TLS) が必要です"};
inline constexpr MessageText<0> kMailNoPassword{"パスワードが入力されていません"};
inline constexpr MessageText<0> kMailNoStartTls{"サーバーが暗号化 (STARTTLS) に対応していません"};
inline constexpr MessageText<0> kMailTlsMismatch{
    "サーバーと暗号化の手順が合いません (ポートと暗号化の設定を確かめてください)"};
inline constexpr MessageText<0> kMailUntrustedServer{"サーバーの証明書を信頼できません"};
inline constexpr MessageText<0> kMailCaFileUnreadable{"証明書ファイルを読み込めません"};
inline constexpr MessageText<0> kMailLoginRefused{"ログインが拒否されました (ユーザー名とパスワードを確かめてください)"};
inline constexpr MessageText<0> kMailServerNotFound{"サーバーが見つかりません"};
inline constexpr MessageText<0> kMailCannotConnect{"サーバーに接続できません (サーバー名とポートを確かめてください)"};
inline constexpr MessageText<0> kMailNoAnswer{"サーバーが応答しません"};
inline constexpr MessageText<0> kMailNoLibcurl{
    "送信に使うライブラリ libcurl.so.4 を読み込めません (libcurl4 パッケージを確かめてください)"};

// The window's own.
inline constexpr MessageText<1> kCannotOpenKind{"開くことのできないファイルです\n%1"};
inline constexpr MessageText<1> kSettingsNotWritten{"設定ファイルに書き込めません\n%1"};
inline constexpr MessageText<2> kPasswordPrompt{"%1 のパスワード (%2)"};
inline constexpr MessageText<0> kKeyringRefused{"パスワードをキーリングに保存できません\n終了するまでの間だけ覚えておきます"};
inline constexpr MessageText<1> kProgressFiles{"%1 ファイル"};
inline constexpr MessageText<1> kProgressLines{"%1 行"};
inline constexpr MessageText<1> kProgressMails{"%1 通"};

// The window's captions and hints: its boxes, labels, buttons (idle and busy) and fields.
inline constexpr MessageText<0> kBoxConvert{"CSV変換"};
inline constexpr MessageText<0> kAboutConvert{"ナビファイルを表計算ファイルにデータ変換します"};
inline constexpr MessageText<0> kButtonConvert{"変　換"};
inline constexpr MessageText<0> kButtonConverting{"変換中"};
inline constexpr MessageText<0> kCheckWorldDatum{"世界測地系に変換"};
inline constexpr MessageText<0> kHintWorldDatum{"世界測地系に変換します"};
inline constexpr MessageText<0> kBoxMake{"POIX作成"};
inline constexpr MessageText<0> kAboutMake{"表計算ファイルから位置情報ファイルを作成します"};
inline constexpr MessageText<0> kLabelModel{"車種:"};
inline constexpr MessageText<0> kLabelMark{"マーク:"};
inline constexpr MessageText<0> kLabelSound{"音声:"};
inline constexpr MessageText<0> kLabelDistance{"距離:"};
inline constexpr MessageText<0> kLabelMemo{"メモ:"};
inline constexpr MessageText<0> kButtonMake{"作　成"};
inline constexpr MessageText<0> kButtonMaking{"作成中"};
inline constexpr MessageText<0> kBoxTransfer{"メール送信"};
inline constexpr MessageText<0> kAboutTransfer{"位置情報ファイルをナビにメール送信します"};
inline constexpr MessageText<0> kLabelFrom{"FROM:"};
inline constexpr MessageText<0> kLabelTo{"TO:"};
inline constexpr MessageText<0> kLabelSmtp{"SMTP:"};
inline constexpr MessageText<0> kLabelRange{"NO."};
inline constexpr MessageText<0> kHintFrom{"送信元メールアドレス"};
inline constexpr MessageText<0> kHintTo{"送信先ナビメールアドレス"};
inline constexpr MessageText<0> kHintSmtp{"送信メールサーバーアドレス"};
inline constexpr MessageText<0> kHintRange{"送信データ番号"};
inline constexpr MessageText<0> kButtonTransfer{"送　信"};
inline constexpr MessageText<0> kButtonTransferring{"送信中"};
inline constexpr MessageText<0> kButtonMailSettings{"…"};
inline constexpr MessageText<0> kHintMailSettings{"送信の設定 (ポート・暗号化・ログイン・ナビのメールドメイン)"};
inline constexpr MessageText<0> kButtonSave{"設定保存"};
inline constexpr MessageText<0> kButtonExit{"終　了"};
inline constexpr MessageText<0> kHintStop{"クリックまたは Esc キーで中止します"};
inline constexpr MessageText<0> kButtonDetails{"詳細…"};

// The mail settings dialog.
inline constexpr MessageText<0> kMailSettingsTitle{"メール送信の設定"};
inline constexpr MessageText<0> kLabelSecurity{"暗号化:"};
inline constexpr MessageText<0> kLabelPort{"ポート:"};
inline constexpr MessageText<0> kLabelUser{"ユーザー名:"};
inline constexpr MessageText<0> kLabelPassword{"パスワード:"};
inline constexpr MessageText<0> kLabelDomain{"ナビのメールドメイン:"};
inline constexpr MessageText<0> kSecurityNone{"なし (ポート 25)"};
inline constexpr MessageText<0> kSecurityStartTls{"STARTTLS (ポート 587)"};
inline constexpr MessageText<0> kSecurityTls{"TLS (ポート 465)"};
inline constexpr MessageText<0> kHintUser{"空欄ならログインしません"};
inline constexpr MessageText<0> kCheckKeyring{"キーリングに保存"};
inline constexpr MessageText<0> kHintNoKeyring{"キーリングが使えないため、パスワードは終了まで覚えておくだけです"};

// The point list: what it was made from, its columns and its buttons.
inline constexpr MessageText<0> kListSheet{"表計算ファイル:"};
inline constexpr MessageText<0> kListFolder{"作成先フォルダー:"};
inline constexpr MessageText<0> kListModel{"車種:"};
inline constexpr MessageText<0> kListFiles{"位置情報ファイル:"};
inline constexpr MessageText<1> kListFileCount{"%1 個"};
inline constexpr MessageText<0> kColumnLine{"行"};
inline constexpr MessageText<0> kColumnResult{"結果"};
inline constexpr MessageText<0> kColumnFile{"ファイル"};
inline constexpr MessageText<0> kColumnName{"名前"};
inline constexpr MessageText<0> kColumnPosition{"位置 (WGS84)"};
inline constexpr MessageText<0> kColumnDatum{"測地系"};
inline constexpr MessageText<0> kColumnReason{"理由"};
inline constexpr MessageText<0> kButtonCreate{"作成"};
inline constexpr MessageText<0> kButtonCancel{"キャンセル"};
inline constexpr MessageText<0> kButtonSaveReport{"保存…"};
inline constexpr MessageText<0> kButtonClose{"閉じる"};
inline constexpr MessageText<0> kReportFilter{"CSVファイル(*.csv) (*.csv)"};

// The map beside the point list.
inline constexpr MessageText<0> kMapMissing{"地図を表示できません (kurovane_map ライブラリが見つかりません)"};
inline constexpr MessageText<0> kMapOffline{"地図を読み込めません (ネットワークを確かめてください)"};
inline constexpr MessageText<0> kMapSourceNotSaved{"地図の選択を設定ファイルに記録できませんでした"};

// The companion's console: the overwrite hint and the usage errors.
inline constexpr MessageText<0> kCliForceHint{"--force を付けると上書きします"};
inline constexpr MessageText<1> kCliUnknownCommand{"知らないコマンドです: %1"};
inline constexpr MessageText<1> kCliUnknownOption{"知らないオプションです: %1"};
inline constexpr MessageText<1> kCliOptionNeedsValue{"--%1 には値を指定してください"};
inline constexpr MessageText<0> kCliExportNeedsOutput{"export には --output で保存先 (SHEET) を指定してください"};
inline constexpr MessageText<0> kCliExportNeedsInput{"export には変換するファイル (INPUT) を指定してください"};
inline constexpr MessageText<0> kCliCreateNeedsSheet{"create には表計算ファイル (SHEET) を一つ指定してください"};
inline constexpr MessageText<1> kCliUnknownModel{"車種が違います: %1"};
inline constexpr MessageText<1> kCliNoSuchSound{"この車種の音声に %1 番はありません"};
inline constexpr MessageText<0> kCliBadMark{"--mark には 0〜255 の数を指定してください"};
inline constexpr MessageText<2> kCliNotAChoice{"--%1 には %2 のどれかを指定してください"};
inline constexpr MessageText<0> kCliRowsNeedsSheet{"rows には表計算ファイル (SHEET) を一つ指定してください"};
inline constexpr MessageText<0> kCliCellsNeedsBook{"cells にはブック (BOOK) を一つ指定してください"};
inline constexpr MessageText<2> kCliMailNeeds{"mail には --%1 %2 を指定してください"};
inline constexpr MessageText<0> kCliMailNoInput{"mail には INPUT ファイルを指定できません"};
inline constexpr MessageText<0> kCliMailNeedsFolder{
    "mail には --folder DIR を指定してください: 作成した表計算ファイルのフォルダーがまだ記録されていません"};
inline constexpr MessageText<0> kCliBadPort{"--port には 1〜65535 の数を指定してください"};
inline constexpr MessageText<0> kCliPasswordNotHere{
    "--user にはパスワードを標準入力 (--password-stdin) か KUROVANE_SMTP_PASSWORD で渡してください"};
inline constexpr MessageText<0> kCliSetDomain{"--domain で指定してください"};
inline constexpr MessageText<0> kCliPasswordStdinNeedsUser{"--password-stdin には --user も指定してください"};
// Under the file error when the console's own output could not be written.
inline constexpr MessageText<0> kCliStandardOutputFailed{"標準出力に書き込めません"};

} // namespace msg
} // namespace kurovane
