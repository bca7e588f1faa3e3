#pragma once
// The banner that scrolls across the top of the round summary while goods are short and dearer for it:
// "品不足のお知らせ：" with the names of the short goods, then "が値上がり中！".

// Nothing when no goods ran short this round; otherwise the pin sound and the banner (group 7).
void ShowShortageBanner();
