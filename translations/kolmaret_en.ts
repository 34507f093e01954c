<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>kolmaret::BoardSettingsDialog</name>
    <message>
        <source>ゲームの設定</source>
        <translation>Game settings</translation>
    </message>
    <message>
        <source>盤スタート位置</source>
        <translation>Start position</translation>
    </message>
    <message>
        <source>fig.A（左下角）</source>
        <translation>fig.A (lower left)</translation>
    </message>
    <message>
        <source>fig.B（右下左上）</source>
        <translation>fig.B (zigzag)</translation>
    </message>
    <message>
        <source>盤の回転</source>
        <translation>Turning tiers</translation>
    </message>
    <message>
        <source>回転可</source>
        <translation>Allowed</translation>
    </message>
    <message>
        <source>回転不可</source>
        <translation>Forbidden</translation>
    </message>
</context>
<context>
    <name>kolmaret::CellNames</name>
    <message>
        <source>盤面</source>
        <translation>Board</translation>
    </message>
    <message>
        <source>上</source>
        <comment>shift</comment>
        <translation>up</translation>
    </message>
    <message>
        <source>左</source>
        <comment>shift</comment>
        <translation>left</translation>
    </message>
    <message>
        <source>右</source>
        <comment>shift</comment>
        <translation>right</translation>
    </message>
    <message>
        <source>下</source>
        <comment>shift</comment>
        <translation>down</translation>
    </message>
    <message>
        <source>左</source>
        <comment>turn</comment>
        <translation>left</translation>
    </message>
    <message>
        <source>右</source>
        <comment>turn</comment>
        <translation>right</translation>
    </message>
    <message>
        <source>1</source>
        <comment>columns named by number (1) or by letter (A)</comment>
        <translation>A</translation>
    </message>
    <message>
        <source>%1-%2</source>
        <comment>square: column, row</comment>
        <translation>%1%2</translation>
    </message>
    <message>
        <source>%1 第%2段</source>
        <comment>place: square, tier</comment>
        <translation>%1, tier %2</translation>
    </message>
    <message>
        <source>空き</source>
        <translation>empty</translation>
    </message>
    <message>
        <source>内側</source>
        <translation>covered</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <comment>cell: place, what lies there</comment>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>第%1段を%2へ移動</source>
        <comment>shift done</comment>
        <translation>tier %1 shifted %2</translation>
    </message>
    <message>
        <source>第%1段を%2へ回転</source>
        <comment>turn done</comment>
        <translation>tier %1 turned %2</translation>
    </message>
    <message>
        <source>第%1段を%2へ移動</source>
        <comment>shift button</comment>
        <translation>Shift tier %1 %2</translation>
    </message>
    <message>
        <source>第%1段を%2へ回転</source>
        <comment>turn button</comment>
        <translation>Turn tier %1 %2</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <comment>announcement: colour, move</comment>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>%1行目 %2列から%3列</source>
        <comment>row line</comment>
        <translation>row %1, %2 to %3</translation>
    </message>
    <message>
        <source>%1列目 %2行から%3行</source>
        <comment>column line</comment>
        <translation>column %1, %2 to %3</translation>
    </message>
    <message>
        <source>%1 から %2</source>
        <comment>diagonal line</comment>
        <translation>%1 to %2</translation>
    </message>
    <message>
        <source>%1の勝ち: %2</source>
        <comment>win: colour, line</comment>
        <translation>%1 wins: %2</translation>
    </message>
    <message>
        <source>%1 は上の段に隠れている</source>
        <translation>%1 is covered by a tier above</translation>
    </message>
    <message>
        <source>%1 には%2が置いてある</source>
        <translation>%1 holds %2</translation>
    </message>
    <message>
        <source>回転はできない設定</source>
        <translation>turning tiers is off in this game</translation>
    </message>
    <message>
        <source>第%1段は移動したばかり</source>
        <translation>tier %1 was just shifted</translation>
    </message>
    <message>
        <source>第%1段は回転したばかり</source>
        <translation>tier %1 was just turned</translation>
    </message>
    <message>
        <source>第%1段は%2へ動かせない</source>
        <translation>tier %1 cannot move %2</translation>
    </message>
    <message>
        <source>その手は打てない</source>
        <translation>Not allowed</translation>
    </message>
    <message>
        <source>その手は打てない: %1</source>
        <translation>Not allowed: %1</translation>
    </message>
    <message>
        <source>第%1段: 左上</source>
        <translation>tier %1: top left</translation>
    </message>
    <message>
        <source>第%1段: 左上から右へ%2、下へ%3</source>
        <translation>tier %1: %2 right, %3 down from the top left</translation>
    </message>
    <message>
        <source>第%1段 %2</source>
        <comment>stack: tier, what lies there</comment>
        <translation>tier %1 %2</translation>
    </message>
    <message>
        <source>%1（見えている）</source>
        <comment>stack: the tier in sight</comment>
        <translation>%1 (seen)</translation>
    </message>
    <message>
        <source>%1 下から: %2。%3</source>
        <comment>stack: square, tiers, positions</comment>
        <translation>%1 from the bottom: %2. %3</translation>
    </message>
    <message>
        <source>、</source>
        <comment>list</comment>
        <translation>; </translation>
    </message>
    <message>
        <source>%1 第%2段 に置く</source>
        <comment>placement: square, tier</comment>
        <translation>%1 on tier %2</translation>
    </message>
</context>
<context>
    <name>kolmaret::Colour</name>
    <message>
        <source>赤</source>
        <translation>Red</translation>
    </message>
    <message>
        <source>青</source>
        <translation>Blue</translation>
    </message>
    <message>
        <source>黄</source>
        <translation>Yellow</translation>
    </message>
    <message>
        <source>緑</source>
        <translation>Green</translation>
    </message>
    <message>
        <source>空</source>
        <translation>Sky</translation>
    </message>
    <message>
        <source>桃</source>
        <translation>Pink</translation>
    </message>
    <message>
        <source>黄緑</source>
        <translation>Lime</translation>
    </message>
    <message>
        <source>茶</source>
        <translation>Brown</translation>
    </message>
    <message>
        <source>黒</source>
        <translation>Black</translation>
    </message>
    <message>
        <source>白</source>
        <translation>White</translation>
    </message>
    <message>
        <source>%1の勝ち！</source>
        <translation>%1 wins!</translation>
    </message>
</context>
<context>
    <name>kolmaret::FileError</name>
    <message>
        <source>%1の%2手目</source>
        <translation>Move %2 of the %1</translation>
    </message>
    <message>
        <source>（%1行目）</source>
        <translation> (line %1)</translation>
    </message>
    <message>
        <source>このファイルの%1行目にはテキスト以外のデータが含まれているため、読み込めません。</source>
        <translation>This file cannot be read: line %1 holds data that is not text.</translation>
    </message>
    <message>
        <source>このファイルは大きすぎるため（%1 MB）、読み込めません。読み込めるのは%2 MBまでです。</source>
        <translation>This file is too large to read (%1 MB). Files of up to %2 MB can be read.</translation>
    </message>
    <message>
        <source>%1を保存できませんでした。
%2
理由：%3</source>
        <translation>The %1 could not be saved.
%2
Reason: %3</translation>
    </message>
    <message>
        <source>このファイルはKOLMARETの%1ではありません。</source>
        <translation>This file is not a KOLMARET %1.</translation>
    </message>
    <message>
        <source>この%1は手数が多すぎるため（%2手）、読み込めません。読み込めるのは%3手までです。</source>
        <translation>This %1 has too many moves to read (%2). Games of up to %3 moves can be read.</translation>
    </message>
    <message>
        <source>%1が途中で切れています（%2行目まで）。</source>
        <translation>The %1 is cut short (it ends at line %2).</translation>
    </message>
    <message>
        <source>%1「%2」は、手の書き方として正しくありません。</source>
        <translation>%1, “%2”, is not written as a move.</translation>
    </message>
    <message>
        <source>勝負がついた後の手です</source>
        <translation>comes after the game was won</translation>
    </message>
    <message>
        <source>ルール上できない手です</source>
        <translation>is a move the rules do not allow</translation>
    </message>
    <message>
        <source>%1「%2」は、%3。</source>
        <translation>%1, “%2”, %3.</translation>
    </message>
    <message>
        <source>ファイルが見つかりません。
%1</source>
        <translation>The file cannot be found.
%1</translation>
    </message>
    <message>
        <source>ファイルを読み込めませんでした。
%1
理由：%2</source>
        <translation>The file could not be read.
%1
Reason: %2</translation>
    </message>
    <message>
        <source>通常のファイルではありません</source>
        <translation>it is not a regular file</translation>
    </message>
    <message>
        <source>%1の「%2」の値が正しくありません。</source>
        <translation>The value of “%2” in the %1 is not valid.</translation>
    </message>
    <message>
        <source>%1の%2行目が正しく書かれていません。</source>
        <translation>Line %2 of the %1 is not written correctly.</translation>
    </message>
    <message>
        <source>この%1は新しい版のKOLMARETで保存されたもの（形式 %2）のため、読み込めません。</source>
        <translation>This %1 was saved by a newer version of KOLMARET (format %2) and cannot be read.</translation>
    </message>
    <message>
        <source>%1手を超えるゲームは保存できません</source>
        <translation>a game of more than %1 moves cannot be saved</translation>
    </message>
    <message>
        <source>%1の%2行目は、手の記録として読めません。</source>
        <translation>Line %2 of the %1 cannot be read as a move.</translation>
    </message>
    <message>
        <source>%1の1行目の手数（%2）と、記録されている手の数（%3）が合いません。</source>
        <translation>The move count on line 1 of the %1 (%2) does not match the number of moves recorded (%3).</translation>
    </message>
    <message>
        <source>%1の手をすべて進めても、勝負がつきません。</source>
        <translation>The game in the %1 is not won even after all its moves.</translation>
    </message>
    <message>
        <source>ゲームファイル</source>
        <translation>game file</translation>
    </message>
    <message>
        <source>記録ファイル</source>
        <translation>record file</translation>
    </message>
</context>
<context>
    <name>kolmaret::GameController</name>
    <message>
        <source>前回のゲームの自動保存を読めませんでした。
%1
%2</source>
        <translation>The game kept from last time could not be read.
%1
%2</translation>
    </message>
    <message>
        <source>
このファイルは次の名前で残してあります。
%1</source>
        <translation>
The file has been kept under this name:
%1</translation>
    </message>
    <message>
        <source>ゲームを自動保存できませんでした。このまま続けられますが、終了すると続きからは遊べません。
%1</source>
        <translation>The game could not be kept on disk. You can play on, but once you quit it cannot be continued.
%1</translation>
    </message>
    <message>
        <source>プログラムのフォルダーに記録ファイルを保存できなかったため、次の場所に保存しました。
%1
（理由：%2）</source>
        <translation>The record file could not be saved in the program’s folder, so it was saved here:
%1
(Reason: %2)</translation>
    </message>
    <message>
        <source>記録ファイルを保存できませんでした。
%1
理由：%2</source>
        <translation>The record file could not be saved.
%1
Reason: %2</translation>
    </message>
</context>
<context>
    <name>kolmaret::GameDisplay</name>
    <message>
        <source>ヒント: %1</source>
        <translation>Hint: %1</translation>
    </message>
    <message>
        <source>この手で勝てます。</source>
        <translation>This move wins.</translation>
    </message>
    <message>
        <source>%1手で勝てます。</source>
        <translation>You win in %1 moves.</translation>
    </message>
    <message>
        <source>負けはもう避けられません。</source>
        <translation>You cannot avoid losing now.</translation>
    </message>
</context>
<context>
    <name>kolmaret::GameNarrator</name>
    <message>
        <source>%1。%2</source>
        <comment>move, then the win</comment>
        <translation>%1. %2</translation>
    </message>
    <message>
        <source>元に戻した: %1</source>
        <translation>Undone: %1</translation>
    </message>
    <message>
        <source>やり直した: %1</source>
        <translation>Redone: %1</translation>
    </message>
    <message>
        <source>開始局面に移動</source>
        <translation>Went to the start</translation>
    </message>
    <message>
        <source>%1手目に移動: %2</source>
        <translation>Went to move %1: %2</translation>
    </message>
</context>
<context>
    <name>kolmaret::MainWindow</name>
    <message>
        <source>検討(&amp;E)</source>
        <translation>R&amp;eview</translation>
    </message>
    <message>
        <source>ゲーム(&amp;G)</source>
        <translation>&amp;Game</translation>
    </message>
    <message>
        <source>開始(&amp;S)</source>
        <translation>&amp;Start</translation>
    </message>
    <message>
        <source>続きから(&amp;C)</source>
        <translation>&amp;Continue</translation>
    </message>
    <message>
        <source>開く(&amp;O)…</source>
        <translation>&amp;Open…</translation>
    </message>
    <message>
        <source>保存(&amp;A)…</source>
        <translation>S&amp;ave…</translation>
    </message>
    <message>
        <source>元に戻す(&amp;U)</source>
        <translation>&amp;Undo</translation>
    </message>
    <message>
        <source>やり直し(&amp;R)</source>
        <translation>&amp;Redo</translation>
    </message>
    <message>
        <source>ヒント(&amp;T)</source>
        <translation>Hin&amp;t</translation>
    </message>
    <message>
        <source>棋譜(&amp;K)</source>
        <translation>Move &amp;list</translation>
    </message>
    <message>
        <source>終了(&amp;X)</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>オプション(&amp;O)</source>
        <translation>&amp;Options</translation>
    </message>
    <message>
        <source>盤設定(&amp;D)</source>
        <translation>&amp;Board settings</translation>
    </message>
    <message>
        <source>駒色設定(&amp;F)</source>
        <translation>Piece &amp;colours</translation>
    </message>
    <message>
        <source>対戦相手(&amp;P)</source>
        <translation>&amp;Players</translation>
    </message>
    <message>
        <source>表示(&amp;V)</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>ヘルプ(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>ルールの説明(&amp;R)</source>
        <translation>&amp;Rules</translation>
    </message>
    <message>
        <source>バージョン情報(&amp;A)</source>
        <translation>&amp;About KOLMARET</translation>
    </message>
    <message>
        <source>言語 / Language(&amp;L)</source>
        <translation>&amp;Language</translation>
    </message>
    <message>
        <source>日本語(&amp;J)</source>
        <translation>&amp;Japanese</translation>
    </message>
    <message>
        <source>English(&amp;E)</source>
        <translation>&amp;English</translation>
    </message>
    <message>
        <source>この記録は図Aの盤でも図Bの盤でも指せます。どちらの盤で開きますか？</source>
        <translation>This record can be played on the fig. A board and on the fig. B board. Which board shall it open on?</translation>
    </message>
    <message>
        <source>図A(&amp;A)</source>
        <translation>Fig. &amp;A</translation>
    </message>
    <message>
        <source>図B(&amp;B)</source>
        <translation>Fig. &amp;B</translation>
    </message>
    <message>
        <source>対局中のゲームをやめて、別のゲームにしますか？</source>
        <translation>Leave the game under way for another one?</translation>
    </message>
    <message>
        <source>KOLMARET（考え中…）</source>
        <translation>KOLMARET (thinking…)</translation>
    </message>
    <message>
        <source>アニメーション(&amp;A)</source>
        <translation>&amp;Animation</translation>
    </message>
    <message>
        <source>印を表示(&amp;M)</source>
        <translation>Show &amp;marks</translation>
    </message>
    <message>
        <source>記号を表示(&amp;Y)</source>
        <translation>Show s&amp;ymbols</translation>
    </message>
    <message>
        <source>ネットワーク対戦(&amp;N)…</source>
        <translation>&amp;Network game…</translation>
    </message>
</context>
<context>
    <name>kolmaret::MoveListWindow</name>
    <message>
        <source>?? 勝ちを逃した</source>
        <translation>?? Missed win</translation>
    </message>
    <message>
        <source>?? 敗着</source>
        <translation>?? Losing move</translation>
    </message>
    <message>
        <source>? 悪手</source>
        <translation>? Mistake</translation>
    </message>
    <message>
        <source>?! 疑問手</source>
        <translation>?! Inaccuracy</translation>
    </message>
    <message>
        <source>! 最善</source>
        <translation>! Best</translation>
    </message>
    <message>
        <source>ここで %1 で%2手勝ちでした</source>
        <translation>Here %1 would have won in %2 move(s)</translation>
    </message>
    <message>
        <source>ここでは %1 が最善でした</source>
        <translation>Here %1 was best</translation>
    </message>
    <message>
        <source>検討</source>
        <translation>Review</translation>
    </message>
    <message>
        <source>中止</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>1局面の時間(&amp;T):</source>
        <translation>&amp;Time per position:</translation>
    </message>
    <message>
        <source>0.3秒</source>
        <translation>0.3 s</translation>
    </message>
    <message>
        <source>1秒</source>
        <translation>1 s</translation>
    </message>
    <message>
        <source>3秒</source>
        <translation>3 s</translation>
    </message>
    <message>
        <source>検討の進み具合</source>
        <translation>Review progress</translation>
    </message>
    <message>
        <source>評価グラフ</source>
        <translation>Evaluation graph</translation>
    </message>
    <message>
        <source>棋譜 - KOLMARET</source>
        <translation>Moves - KOLMARET</translation>
    </message>
    <message>
        <source>手</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>手番</source>
        <translation>Colour</translation>
    </message>
    <message>
        <source>棋譜</source>
        <translation>Move</translation>
    </message>
    <message>
        <source>説明</source>
        <translation>Description</translation>
    </message>
</context>
<context>
    <name>kolmaret::NetworkDialog</name>
    <message>
        <source>ネットワーク対戦</source>
        <translation>Network game</translation>
    </message>
    <message>
        <source>ホスト</source>
        <translation>Host</translation>
    </message>
    <message>
        <source>参加</source>
        <translation>Join</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>このコンピューターのアドレス:</source>
        <translation>This computer’s addresses:</translation>
    </message>
    <message>
        <source>ポート:</source>
        <translation>Port:</translation>
    </message>
    <message>
        <source>参加コード:</source>
        <translation>Join code:</translation>
    </message>
    <message>
        <source>コピー</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>先手:</source>
        <translation>First move:</translation>
    </message>
    <message>
        <source>自分</source>
        <translation>Me</translation>
    </message>
    <message>
        <source>相手</source>
        <translation>Opponent</translation>
    </message>
    <message>
        <source>ランダム</source>
        <translation>Random</translation>
    </message>
    <message>
        <source>盤の対局を続ける</source>
        <translation>Continue the game on the board</translation>
    </message>
    <message>
        <source>名前:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>待機開始</source>
        <translation>Start waiting</translation>
    </message>
    <message>
        <source>近くの対局:</source>
        <translation>Games nearby:</translation>
    </message>
    <message>
        <source>相手のアドレス:</source>
        <translation>Opponent’s address:</translation>
    </message>
    <message>
        <source>ポート %1 で待機できませんでした。別のポートを選んでください。（%2）</source>
        <translation>Could not wait for an opponent on port %1. Please choose another port. (%2)</translation>
    </message>
    <message>
        <source>相手の参加を待っています… 参加コード %1 とアドレスを相手に伝えてください。</source>
        <translation>Waiting for your opponent to join… Please tell them the join code %1 and an address.</translation>
    </message>
    <message>
        <source>参加コードの誤りが続いたため、1分間は参加を受け付けません。</source>
        <translation>After repeated wrong join codes, nobody can join for one minute.</translation>
    </message>
    <message>
        <source>参加コードは、ホストの画面に出ている8文字です（数字の0と1、英字のOとIは使われません）。</source>
        <translation>The join code is the 8 characters shown on the host’s screen (the digits 0 and 1 and the letters O and I are never used).</translation>
    </message>
    <message>
        <source>相手のアドレスを入力するか、近くの対局から選んでください。</source>
        <translation>Please type your opponent’s address, or choose one of the games nearby.</translation>
    </message>
    <message>
        <source>%1 に接続しています…</source>
        <translation>Connecting to %1…</translation>
    </message>
    <message>
        <source>%1（%2 ポート %3）</source>
        <translation>%1 (%2, port %3)</translation>
    </message>
</context>
<context>
    <name>kolmaret::NetworkGame</name>
    <message>
        <source>ネットワーク対戦に使うファイル（%1）が見つかりません。ゲームを入れ直してください。</source>
        <translation>The file network play needs (%1) cannot be found. Please install the game again.</translation>
    </message>
    <message>
        <source>相手が「元に戻す」を求めています。応じますか？</source>
        <translation>Your opponent would like to take back their last move. Do you agree?</translation>
    </message>
    <message>
        <source>相手は「元に戻す」を断りました。</source>
        <translation>Your opponent declined to take the move back.</translation>
    </message>
    <message>
        <source>相手がもう一局を申し込んでいます。受けますか？</source>
        <translation>Your opponent offers another game. Would you like to play?</translation>
    </message>
    <message>
        <source>相手はもう一局を断りました。</source>
        <translation>Your opponent declined another game.</translation>
    </message>
    <message>
        <source>相手の対局は、この盤の対局の続きではありません。盤の対局をやめて、相手の対局に参加しますか？</source>
        <translation>Your opponent’s game does not continue the game on this board. Leave the game on this board and join your opponent’s game?</translation>
    </message>
    <message>
        <source>盤の対局はそのまま残してあります。相手は同じ参加コードで戻ってこられます。</source>
        <translation>The game stays on the board as it was. Your opponent can come back with the same join code.</translation>
    </message>
    <message>
        <source>盤の対局はそのまま残してあります。もう一度参加すると続きから対局できます。</source>
        <translation>The game stays on the board as it was. Join again to play on from where you left off.</translation>
    </message>
    <message>
        <source>ネットワーク対戦をやめますか？相手には対局をやめたことが伝わります。</source>
        <translation>Leave the network game? Your opponent will be told that you left.</translation>
    </message>
    <message>
        <source>もう一局対戦しますか？（先手と後手が入れ替わります）</source>
        <translation>Would you like to play another game? (The other side will move first.)</translation>
    </message>
    <message>
        <source>相手</source>
        <translation>Opponent</translation>
    </message>
    <message>
        <source>KOLMARET — %1 対 %2</source>
        <translation>KOLMARET — %1 vs %2</translation>
    </message>
    <message>
        <source>（接続なし・参加受付を1分間停止中）</source>
        <translation> (not connected; joining refused for a minute)</translation>
    </message>
    <message>
        <source>（接続なし）</source>
        <translation> (not connected)</translation>
    </message>
    <message>
        <source>（元に戻す：返事待ち）</source>
        <translation> (undo asked)</translation>
    </message>
    <message>
        <source>%1&#x3000;対&#x3000;%2</source>
        <translation>%1 vs %2</translation>
    </message>
    <message>
        <source>参加に失敗した接続が続いたため、1分間は参加を受け付けません。相手には、1分ほど待ってから同じ参加コードで参加し直してもらってください。</source>
        <translation>Several attempts to join failed, so nobody can join for a minute. Ask your opponent to wait a minute and join again with the same code.</translation>
    </message>
</context>
<context>
    <name>kolmaret::PieceColourDialog</name>
    <message>
        <source>赤・青</source>
        <translation>Red/Blue</translation>
    </message>
    <message>
        <source>黄・緑</source>
        <translation>Yellow/Green</translation>
    </message>
    <message>
        <source>空・桃</source>
        <translation>Sky/Pink</translation>
    </message>
    <message>
        <source>黄緑・茶</source>
        <translation>Lime/Brown</translation>
    </message>
    <message>
        <source>黒・白</source>
        <translation>Black/White</translation>
    </message>
    <message>
        <source>ゲームの設定</source>
        <translation>Game settings</translation>
    </message>
    <message>
        <source>駒色の設定</source>
        <translation>Piece colours</translation>
    </message>
</context>
<context>
    <name>kolmaret::Platform</name>
    <message>
        <source>フォルダーを作成できません</source>
        <translation>the folder cannot be created</translation>
    </message>
    <message>
        <source>フォルダー %1 を作れません。</source>
        <translation>The folder %1 cannot be created.</translation>
    </message>
    <message>
        <source>開く</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>KOLMARETのゲーム (*.kolmaret *.txt);;ゲームファイル (*.kolmaret);;記録ファイル (*.txt);;すべてのファイル (*)</source>
        <translation>KOLMARET games (*.kolmaret *.txt);;Game files (*.kolmaret);;Record files (*.txt);;All files (*)</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>ゲームファイル (*.kolmaret)</source>
        <translation>Game files (*.kolmaret)</translation>
    </message>
</context>
<context>
    <name>kolmaret::PlayersDialog</name>
    <message>
        <source>対戦相手</source>
        <translation>Players</translation>
    </message>
    <message>
        <source>先手</source>
        <translation>First</translation>
    </message>
    <message>
        <source>後手</source>
        <translation>Second</translation>
    </message>
    <message>
        <source>人間</source>
        <translation>Human</translation>
    </message>
    <message>
        <source>コンピューター</source>
        <translation>Computer</translation>
    </message>
    <message>
        <source>レベル%1</source>
        <translation>Level %1</translation>
    </message>
    <message>
        <source>レベル%1（弱い）</source>
        <translation>Level %1 (easy)</translation>
    </message>
    <message>
        <source>レベル%1（強い）</source>
        <translation>Level %1 (hard)</translation>
    </message>
</context>
<context>
    <name>kolmaret::ProgramArguments</name>
    <message>
        <source>--threads には 1 から %1 までの数を指定してください。</source>
        <translation>--threads takes a number from 1 to %1.</translation>
    </message>
</context>
<context>
    <name>kolmaret::ReviewGraph</name>
    <message>
        <source>開始局面</source>
        <translation>Start position</translation>
    </message>
    <message>
        <source>%1手目の後</source>
        <translation>After move %1</translation>
    </message>
    <message>
        <source>先手の勝ち</source>
        <translation>the first player has won</translation>
    </message>
    <message>
        <source>先手が%1手で勝ち</source>
        <translation>the first player wins in %1</translation>
    </message>
    <message>
        <source>後手の勝ち</source>
        <translation>the second player has won</translation>
    </message>
    <message>
        <source>後手が%1手で勝ち</source>
        <translation>the second player wins in %1</translation>
    </message>
    <message>
        <source>先手が有利（評価値 +%1）</source>
        <translation>the first player is ahead (+%1)</translation>
    </message>
    <message>
        <source>後手が有利（評価値 %1）</source>
        <translation>the second player is ahead (%1)</translation>
    </message>
    <message>
        <source>互角（評価値 0）</source>
        <translation>even (0)</translation>
    </message>
    <message>
        <source>まだ検討していません</source>
        <translation>not reviewed yet</translation>
    </message>
    <message>
        <source>%1：%2</source>
        <comment>the position, then its verdict</comment>
        <translation>%1: %2</translation>
    </message>
</context>
<context>
    <name>kolmaret::RulesWindow</name>
    <message>
        <source>ルールの説明</source>
        <translation>Rules</translation>
    </message>
    <message>
        <source>KOLMARETのルール</source>
        <translation>KOLMARET rules</translation>
    </message>
    <message>
        <source>自分の番の時に次のいずれかのことを行う。<byte value="xd"/>
自分の駒が５つ並べば勝ち。<byte value="xd"/>
&#x3000;１．自分の駒をあいているマスに置く。<byte value="xd"/>
&#x3000;２．いずれかの盤を上、下、右、左に動かす。（上の盤も動く）<byte value="xd"/>
&#x3000;３．いずれかの盤を左、右に９０度回転させる。（上の盤も動く）<byte value="xd"/>
&#x3000;&#x3000;&#x3000;&#x3000;&#x3000;&#x3000;&#x3000;&#x3000;&#x3000;&#x3000;&#x3000;&#x3000;&#x3000;&#x3000;&#x3000;&#x3000;&#x3000;&#x3000;&#x3000;&#x3000;&#x3000;&#x3000;&#x3000;&#x3000;&#x3000;［オプションルール］<byte value="xd"/>
※相手が移動・回転させた盤を続けて移動・回転はできない。<byte value="xd"/>
</source>
        <translation>On your turn, do one of the following.<byte value="xd"/>
Five of your pieces in a row wins.<byte value="xd"/>
   1. Place one of your pieces on an empty cell.<byte value="xd"/>
   2. Shift a tier up, down, left or right (the tiers above too).<byte value="xd"/>
   3. Turn a tier 90° left or right (the tiers above too).<byte value="xd"/>
                                                                      [Optional rule]<byte value="xd"/>
* The tier your opponent just shifted or turned stays put.<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>キー：矢印でカーソル移動、Enter/Spaceで置く、2～5で盤を選び Shift+矢印で移動、[ ] で回転、Tabでボタンへ</source>
        <translation>Keys: arrows move, Enter places, 2–5 pick a board, Shift+arrow shifts, [ ] turn, Tab: buttons</translation>
    </message>
    <message>
        <source>ネットワーク対戦の遊び方（Alt+N）</source>
        <translation>How to play over the network (Alt+N)</translation>
    </message>
    <message>
        <source>図に戻る（Alt+N）</source>
        <translation>Back to the pictures (Alt+N)</translation>
    </message>
    <message>
        <source>ネットワーク対戦（２台のコンピューターで対局）
どちらも「ゲーム → ネットワーク対戦…」を開きます。
ホストする人：「ホスト」で「待機開始」を押し、表示された参加コードと、このコンピューターのアドレスを相手に伝えます。
参加する人：「参加」で近くの対局を選ぶか、相手のアドレスとポートを入力し、参加コードを入れて「参加」を押します。
ファイアウォール：ホストは TCP 47286（または選んだポート）への接続を受け入れてください。近くの対局を一覧に出すには、参加する側で UDP 47287 を受け入れてください。</source>
        <translation>Network play (a game on two computers)
Both players choose Network game… in the Game menu.
To host: on the Host tab press Start waiting, then tell the other player the join code shown and this computer’s address.
To join: on the Join tab choose one of the games nearby, or type the host’s address and port; enter the join code and press Join.
Firewall: the host must accept connections on TCP 47286 (or the port chosen). For games nearby to be listed, the joining computer must accept UDP 47287.</translation>
    </message>
</context>
<context>
    <name>kolmaret::SidePanel</name>
    <message>
        <source>ボード</source>
        <translation>Base</translation>
    </message>
    <message>
        <source>第２段</source>
        <translation>Tier 2</translation>
    </message>
    <message>
        <source>第３段</source>
        <translation>Tier 3</translation>
    </message>
    <message>
        <source>第４段</source>
        <translation>Tier 4</translation>
    </message>
    <message>
        <source>第５段</source>
        <translation>Tier 5</translation>
    </message>
    <message>
        <source>回転</source>
        <translation>Turn</translation>
    </message>
    <message>
        <source>左</source>
        <comment>turn</comment>
        <translation>L</translation>
    </message>
    <message>
        <source>右</source>
        <comment>turn</comment>
        <translation>R</translation>
    </message>
    <message>
        <source>移動</source>
        <translation>Shift</translation>
    </message>
    <message>
        <source>上</source>
        <comment>shift</comment>
        <translation>↑</translation>
    </message>
    <message>
        <source>左</source>
        <comment>shift</comment>
        <translation>←</translation>
    </message>
    <message>
        <source>右</source>
        <comment>shift</comment>
        <translation>→</translation>
    </message>
    <message>
        <source>下</source>
        <comment>shift</comment>
        <translation>↓</translation>
    </message>
    <message>
        <source>手数</source>
        <translation>Move</translation>
    </message>
    <message>
        <source>手番</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>手数 %1</source>
        <translation>Move %1</translation>
    </message>
    <message>
        <source>手番 %1</source>
        <translation>To move: %1</translation>
    </message>
</context>
<context>
    <name>kolmaret::TcpMatch</name>
    <message>
        <source>参加しようとした接続を断りました：%1</source>
        <translation>A connection that tried to join was turned away: %1</translation>
    </message>
    <message>
        <source>相手のコンピューターに接続できませんでした。アドレスとポート、相手が待機中かどうかを確かめてください。（%1）</source>
        <translation>Could not connect to the other computer. Please check the address and the port, and that your friend is waiting for you. (%1)</translation>
    </message>
    <message>
        <source>ネットワーク対戦をやめました。</source>
        <translation>You left the network game.</translation>
    </message>
    <message>
        <source>相手が対局をやめました。</source>
        <translation>Your opponent left the game.</translation>
    </message>
    <message>
        <source>相手はこの対局に参加しませんでした。</source>
        <translation>Your opponent chose not to join this game.</translation>
    </message>
    <message>
        <source>相手との接続が切れました。</source>
        <translation>The connection to your opponent was lost.</translation>
    </message>
    <message>
        <source>相手から30秒間応答がないため、接続を切りました。</source>
        <translation>Nothing was heard from your opponent for 30 seconds, so the connection was closed.</translation>
    </message>
    <message>
        <source>接続の確認が時間内に終わりませんでした。</source>
        <translation>The connection could not be confirmed in time.</translation>
    </message>
    <message>
        <source>相手のプログラムは通信方式の版 %1 を使っています（こちらは版 %2）。同じ版どうしでしか対戦できません。</source>
        <translation>Your opponent’s program speaks version %1 of the network protocol (this one speaks version %2). Only programs of the same version can play each other.</translation>
    </message>
    <message>
        <source>相手のプログラムは別の版の通信方式を使っています。</source>
        <translation>Your opponent’s program speaks another version of the network protocol.</translation>
    </message>
    <message>
        <source>接続先は KOLMARET ではありません。</source>
        <translation>The program at the other end is not KOLMARET.</translation>
    </message>
    <message>
        <source>参加コードが違います。</source>
        <translation>The join code is not right.</translation>
    </message>
    <message>
        <source>接続先は参加コードを知りません。別の相手につながった可能性があります。</source>
        <translation>The other end does not know the join code. You may have reached someone else.</translation>
    </message>
    <message>
        <source>この対局にはすでに相手が参加しています。</source>
        <translation>Someone has already joined this game.</translation>
    </message>
    <message>
        <source>失敗が続いたため、ホストはしばらく参加を受け付けません。1分ほど待ってからもう一度試してください。</source>
        <translation>After repeated failures the host is not letting anyone join for a while. Please wait about a minute and try again.</translation>
    </message>
    <message>
        <source>相手から規則に反する手が届いたため、接続を切りました。</source>
        <translation>Your opponent sent a move that breaks the rules, so the connection was closed.</translation>
    </message>
    <message>
        <source>相手から手番でない手が届いたため、接続を切りました。</source>
        <translation>Your opponent sent a move out of turn, so the connection was closed.</translation>
    </message>
    <message>
        <source>相手から解釈できないデータが届いたため、接続を切りました。</source>
        <translation>Your opponent sent data that could not be understood, so the connection was closed.</translation>
    </message>
    <message>
        <source>相手から長すぎるデータが届いたため、接続を切りました。</source>
        <translation>Your opponent sent data that was too long, so the connection was closed.</translation>
    </message>
    <message>
        <source>相手から文字として読めないデータが届いたため、接続を切りました。</source>
        <translation>Your opponent sent data that could not be read as text, so the connection was closed.</translation>
    </message>
    <message>
        <source>相手が接続を切りました。</source>
        <translation>Your opponent closed the connection.</translation>
    </message>
    <message>
        <source>相手が接続を切りました：%1</source>
        <translation>Your opponent closed the connection: %1</translation>
    </message>
</context>
<context>
    <name>kolmaret::VersionMessage</name>
    <message>
        <source>バージョン情報</source>
        <translation>About KOLMARET</translation>
    </message>
    <message>
        <source>yyyy年M月d日</source>
        <comment>date format</comment>
        <translation>MMMM d, yyyy</translation>
    </message>
</context>
</TS>
