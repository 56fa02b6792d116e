#pragma once

// The program's name in its window and message boxes.
inline constexpr char ApplicationTitle[] = "岚港麻将";

// The maker's web site, as the welcome line names it, and the rules page on it.
inline constexpr char MakerSite[] = "http://www.langang-mj.cn/";
inline constexpr char RulesPagePath[] = "gameinfo/lgkmj/index.php";
