// Every text the code draws itself: its name, its key in a language's
// program.txt and its Japanese words (UTF-8 here, Shift-JIS in the game).
// Included by game_texts.h and game_texts.cpp with GAME_TEXT defined.
// (No include guard: each includer makes its own list from it.)

// The window and its notices.
GAME_TEXT(GT_WINDOW_TITLE, "window.title", "ポルメリアver1.00")
GAME_TEXT(GT_SCREENSHOT_SAVED, "notice.screenshot_saved", "スクリーンショットを保存しました")
GAME_TEXT(GT_SCREENSHOT_FAILED, "notice.screenshot_failed", "スクリーンショットを保存できませんでした")
GAME_TEXT(GT_SOUND_ON, "notice.sound_on", "サウンド：オン")
GAME_TEXT(GT_SOUND_OFF, "notice.sound_off", "サウンド：オフ（Mでオン）")
GAME_TEXT(GT_CLOSE_LINE1, "close.line1", "いまゲームを終了すると、今日のしごとは")
GAME_TEXT(GT_CLOSE_LINE2, "close.line2", "記録されません。終了しますか？")

// The cursor beside a list's entry, and the keys the prompts name.
GAME_TEXT(GT_CURSOR, "cursor", "→")
GAME_TEXT(GT_KEY_UP, "key.up", "↑")
GAME_TEXT(GT_KEY_DOWN, "key.down", "↓")
GAME_TEXT(GT_KEY_LEFT, "key.left", "←")
GAME_TEXT(GT_KEY_RIGHT, "key.right", "→")
GAME_TEXT(GT_PROMPT_KEY_SEPARATOR, "prompt.key_separator", "：")
GAME_TEXT(GT_PROMPT_GAP, "prompt.gap", "　")
GAME_TEXT(GT_PROMPT_CHOOSE, "prompt.choose", "えらぶ")
GAME_TEXT(GT_PROMPT_DECIDE, "prompt.decide", "けってい")
GAME_TEXT(GT_PROMPT_TAB, "prompt.tab", "タブ")
GAME_TEXT(GT_PROMPT_BACK, "prompt.back", "もどる")
GAME_TEXT(GT_PROMPT_BUY, "prompt.buy", "かう")
GAME_TEXT(GT_PROMPT_NEXT, "prompt.next", "つぎへ")
GAME_TEXT(GT_PROMPT_END_DAY, "prompt.end_day", "一日をおえる")

// The title and the quest list.
GAME_TEXT(GT_TITLE_NEW_GAME, "title.new_game", "はじめから")
GAME_TEXT(GT_TITLE_CONTINUE, "title.continue", "つづきから")
GAME_TEXT(GT_TITLE_QUIT, "title.quit", "ゲームの終了")
GAME_TEXT(GT_QUEST_SAVE, "quests.save", "セーブする")
GAME_TEXT(GT_QUEST_TO_TITLE, "quests.to_title", "タイトルへ")
GAME_TEXT(GT_QUEST_OPEN_MENU, "quests.open_menu", "メニューをひらく")

// Saving and continuing.
GAME_TEXT(GT_SAVE_FAILED, "save.failed", "セーブできませんでした…")
GAME_TEXT(GT_SAVE_CANNOT_WRITE, "save.cannot_write", "ファイルに書きこめません。")
GAME_TEXT(GT_CONTINUE_NO_SAVE, "continue.no_save", "セーブデータがありません。")
GAME_TEXT(GT_CONTINUE_UNREADABLE, "continue.unreadable", "セーブデータを読みこめませんでした。")
GAME_TEXT(GT_CONTINUE_BROKEN1, "continue.broken1", "セーブデータがこわれているため、")
GAME_TEXT(GT_CONTINUE_BROKEN2, "continue.broken2", "つづきからはじめられません。")

// The status bar over the floor. The last byte of the money formats is
// 0x5C, the yen sign of Japanese fonts.
GAME_TEXT(GT_STATUS_QUEST, "status.quest", "第%d話:%s")
GAME_TEXT(GT_STATUS_SALES, "status.sales", "このクエストでの売上%5d\\")
GAME_TEXT(GT_STATUS_CLOCK, "status.clock", "現在時刻 %2d:%02d      NP%5dP")
GAME_TEXT(GT_STATUS_MONEY, "status.money", "所持金%5d\\")
GAME_TEXT(GT_STATUS_DAY, "status.day", "%d/%d日目")
GAME_TEXT(GT_STATUS_POPULARITY, "status.popularity", "人気度:%3d")
GAME_TEXT(GT_STATUS_DELIVERED, "status.delivered", "納品達成！")

// The daily report.
GAME_TEXT(GT_REPORT_TITLE, "report.title", "けっかほうこく")
GAME_TEXT(GT_REPORT_SALES, "report.sales", "本日の売上  :%6d円")
GAME_TEXT(GT_REPORT_TO_TARGET, "report.to_target", "目標まであと:%6d円")
GAME_TEXT(GT_REPORT_DAYS_LEFT, "report.days_left", "クエスト終了まであと:%d日")
GAME_TEXT(GT_REPORT_DELIVERIES, "report.deliveries", "納品状況:")

// The menu between days.
GAME_TEXT(GT_MENU_TAB_SHOP, "menu.tab_shop", "レシピ・アイテム")
GAME_TEXT(GT_MENU_TAB_SKILLS, "menu.tab_skills", "スキル")
GAME_TEXT(GT_MENU_TAB_FACILITIES, "menu.tab_facilities", "施設")
GAME_TEXT(GT_MENU_TAB_LEVEL_UP, "menu.tab_level_up", "レベルアップ")
GAME_TEXT(GT_MENU_TAB_SKILL_SLOTS, "menu.tab_skill_slots", "スキル管理")
GAME_TEXT(GT_SHOP_SHORT, "shop.short", "（あと %lld円）")
GAME_TEXT(GT_SHOP_CONFIRM, "shop.confirm", "「%.32s」　%d円")
GAME_TEXT(GT_SHOP_AMOUNT, "shop.amount", "%d円")
GAME_TEXT(GT_SHOP_PRICE, "shop.price", "ねだん")
GAME_TEXT(GT_SHOP_MONEY, "shop.money", "所持金")
GAME_TEXT(GT_SKILL_REMOVE, "skills.remove", "スキルをはずす")
GAME_TEXT(GT_SKILL_NP_NEEDED, "skills.np_needed", "必要なＮＰ：%4d")
GAME_TEXT(GT_SKILL_NP_BACK, "skills.np_back", "還元ＮＰ  ：%4d")
GAME_TEXT(GT_WORK_JURE, "work.jure", "ジュレ：")
GAME_TEXT(GT_WORK_GELARE, "work.gelare", "ゲラーレ：")
GAME_TEXT(GT_WORK_DAY_OFF, "work.day_off", "今日はお休み")
