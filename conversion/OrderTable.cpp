#include "MainForm.h"

#include <string_view>

namespace {

struct Order {
    std::int32_t id;
    std::string_view str;
};

// Warcraft III's orders, four to a line, numbered from 1.
constexpr Order Orders[TForm1::OrderCount] = {
    {852529, "absorb"}, {852185, "acolyteharvest"}, {851988, "aimove"}, {852131, "ambush"},
    {852490, "ancestralspirit"}, {852491, "ancestralspirittarget"}, {852217, "animatedead"}, {852186, "antimagicshell"},
    {851983, "attack"}, {851984, "attackground"}, {851985, "attackonce"}, {852576, "attributemodskill"},
    {852215, "auraunholy"}, {852216, "auravampiric"}, {852132, "autodispel"}, {852134, "autodispeloff"},
    {852133, "autodispelon"}, {852505, "autoentangle"}, {852506, "autoentangleinstant"}, {852021, "autoharvestgold"},
    {852022, "autoharvestlumber"}, {852086, "avatar"}, {852531, "avengerform"}, {852466, "awaken"},
    {852486, "banish"}, {852135, "barkskin"}, {852137, "barkskinoff"}, {852136, "barkskinon"},
    {852599, "battleroar"}, {852099, "battlestations"}, {852138, "bearform"}, {852100, "berserk"},
    {852577, "blackarrow"}, {852579, "blackarrowoff"}, {852578, "blackarrowon"}, {852187, "blight"},
    {852525, "blink"}, {852089, "blizzard"}, {852101, "bloodlust"}, {852103, "bloodlustoff"},
    {852102, "bloodluston"}, {852043, "board"}, {852580, "breathoffire"}, {852560, "breathoffrost"},
    {851994, "build"}, {852533, "burrow"}, {852188, "cannibalize"}, {852551, "carrionscarabs"},
    {852554, "carrionscarabsinstant"}, {852553, "carrionscarabsoff"}, {852552, "carrionscarabson"}, {852218, "carrionswarm"},
    {852119, "chainlightning"}, {852600, "channel"}, {852581, "charm"}, {852473, "cloudoffog"},
    {852652, "clusterrockets"}, {852244, "coldarrows"}, {852243, "coldarrowstarg"}, {852474, "controlmagic"},
    {852493, "corporealform"}, {852140, "corrosivebreath"}, {852508, "coupleinstant"}, {852507, "coupletarget"},
    {852246, "creepanimatedead"}, {852247, "creepdevour"}, {852248, "creepheal"}, {852250, "creephealoff"},
    {852249, "creephealon"}, {852252, "creepthunderbolt"}, {852253, "creepthunderclap"}, {852189, "cripple"},
    {852190, "curse"}, {852192, "curseoff"}, {852191, "curseon"}, {852144, "cyclone"},
    {852228, "darkconversion"}, {852229, "darkportal"}, {852219, "darkritual"}, {852220, "darksummoning"},
    {852221, "deathanddecay"}, {852222, "deathcoil"}, {852223, "deathpact"}, {852509, "decouple"},
    {852055, "defend"}, {852015, "detectaoe"}, {852145, "detonate"}, {852104, "devour"},
    {852536, "devourmagic"}, {852240, "disassociate"}, {852495, "disenchant"}, {852470, "dismount"},
    {852057, "dispel"}, {852090, "divineshield"}, {852583, "doom"}, {852487, "drain"},
    {852224, "dreadlordinferno"}, {852001, "dropitem"}, {852585, "drunkenhaze"}, {852121, "earthquake"},
    {852146, "eattree"}, {852586, "elementalfury"}, {852106, "ensnare"}, {852108, "ensnareoff"},
    {852107, "ensnareon"}, {852147, "entangle"}, {852148, "entangleinstant"}, {852171, "entanglingroots"},
    {852496, "etherealform"}, {852105, "evileye"}, {852149, "faeriefire"}, {852151, "faeriefireoff"},
    {852150, "faeriefireon"}, {852526, "fanofknives"}, {852122, "farsight"}, {852230, "fingerofdeath"},
    {852231, "firebolt"}, {852488, "flamestrike"}, {852174, "flamingarrows"}, {852173, "flamingarrowstarg"},
    {852540, "flamingattack"}, {852539, "flamingattacktarg"}, {852060, "flare"}, {852044, "forceboard"},
    {852176, "forceofnature"}, {852587, "forkedlightning"}, {852195, "freezingbreath"}, {852561, "frenzy"},
    {852563, "frenzyoff"}, {852562, "frenzyon"}, {852225, "frostarmor"}, {852459, "frostarmoroff"},
    {852458, "frostarmoron"}, {852226, "frostnova"}, {851981, "getitem"}, {852233, "gold2lumber"},
    {852511, "grabtree"}, {852018, "harvest"}, {852063, "heal"}, {852109, "healingward"},
    {852501, "healingwave"}, {852065, "healoff"}, {852064, "healon"}, {852502, "hex"},
    {851993, "holdposition"}, {852092, "holybolt"}, {852588, "howlofterror"}, {851995, "humanbuild"},
    {852177, "immolation"}, {852555, "impale"}, {852232, "inferno"}, {852066, "innerfire"},
    {852068, "innerfireoff"}, {852067, "innerfireon"}, {852200, "instant"}, {852069, "invisibility"},
    {852110, "lightningshield"}, {852046, "load"}, {852142, "loadarcher"}, {852050, "loadcorpse"},
    {852053, "loadcorpseinstant"}, {852556, "locustswarm"}, {852234, "lumber2gold"}, {852478, "magicdefense"},
    {852480, "magicleash"}, {852479, "magicundefense"}, {852179, "manaburn"}, {852513, "manaflareoff"},
    {852512, "manaflareon"}, {852590, "manashieldoff"}, {852589, "manashieldon"}, {852093, "massteleport"},
    {852564, "mechanicalcritter"}, {852180, "metamorphosis"}, {852072, "militia"}, {852071, "militiaconvert"},
    {852073, "militiaoff"}, {852651, "militiaunconvert"}, {852565, "mindrot"}, {852123, "mirrorimage"},
    {852591, "monsoon"}, {852469, "mount"}, {852143, "mounthippogryph"}, {851986, "move"},
    {852467, "nagabuild"}, {852023, "neutraldetectaoe"}, {852566, "neutralinteract"}, {852630, "neutralspell"},
    {851997, "nightelfbuild"}, {851996, "orcbuild"}, {852601, "parasite"}, {852603, "parasiteoff"},
    {852602, "parasiteon"}, {851990, "patrol"}, {852514, "phaseshift"}, {852517, "phaseshiftinstant"},
    {852516, "phaseshiftoff"}, {852515, "phaseshifton"}, {852481, "phoenixfire"}, {852482, "phoenixmorph"},
    {852255, "poisonarrows"}, {852254, "poisonarrowstarg"}, {852074, "polymorph"}, {852196, "possession"},
    {852568, "preservation"}, {852111, "purge"}, {852237, "rainofchaos"}, {852238, "rainoffire"},
    {852197, "raisedead"}, {852199, "raisedeadoff"}, {852198, "raisedeadon"}, {852155, "ravenform"},
    {852157, "recharge"}, {852159, "rechargeoff"}, {852158, "rechargeon"}, {852160, "rejuvination"},
    {852161, "renew"}, {852163, "renewoff"}, {852162, "renewon"}, {852024, "repair"},
    {852026, "repairoff"}, {852025, "repairon"}, {852542, "replenish"}, {852545, "replenishlife"},
    {852547, "replenishlifeoff"}, {852546, "replenishlifeon"}, {852548, "replenishmana"}, {852550, "replenishmanaoff"},
    {852549, "replenishmanaon"}, {852544, "replenishoff"}, {852543, "replenishon"}, {852239, "request_hero"},
    {852201, "requestsacrifice"}, {852202, "restoration"}, {852204, "restorationoff"}, {852203, "restorationon"},
    {851999, "resumebuild"}, {852017, "resumeharvesting"}, {852094, "resurrection"}, {852020, "returnresources"},
    {852241, "revenge"}, {852039, "revive"}, {852164, "roar"}, {852656, "robogoblin"},
    {852165, "root"}, {852205, "sacrifice"}, {852569, "sanctuary"}, {852181, "scout"},
    {852040, "selfdestruct"}, {852042, "selfdestructoff"}, {852041, "selfdestructon"}, {852182, "sentinel"},
    {851980, "setrally"}, {852570, "shadowsight"}, {852527, "shadowstrike"}, {852125, "shockwave"},
    {852592, "silence"}, {852227, "sleep"}, {852075, "slow"}, {852077, "slowoff"},
    {852076, "slowon"}, {852242, "soulpreservation"}, {852571, "spellshield"}, {852572, "spellshieldaoe"},
    {852483, "spellsteal"}, {852485, "spellstealoff"}, {852484, "spellstealon"}, {852235, "spies"},
    {854299, "spiritlink"}, {852528, "spiritofvengeance"}, {852573, "spirittroll"}, {852126, "spiritwolf"},
    {852593, "stampede"}, {852113, "standdown"}, {852183, "starfall"}, {852114, "stasistrap"},
    {852574, "steal"}, {852127, "stomp"}, {852206, "stoneform"}, {851972, "stop"},
    {852604, "submerge"}, {852658, "summonfactory"}, {852594, "summongrizzly"}, {852489, "summonphoenix"},
    {852595, "summonquillbeast"}, {852596, "summonwareagle"}, {852079, "tankdroppilot"}, {852080, "tankloadpilot"},
    {852081, "tankpilot"}, {852520, "taunt"}, {852095, "thunderbolt"}, {852096, "thunderclap"},
    {852597, "tornado"}, {852083, "townbelloff"}, {852082, "townbellon"}, {852184, "tranquility"},
    {852087, "unavatar"}, {852532, "unavengerform"}, {852139, "unbearform"}, {852534, "unburrow"},
    {852245, "uncoldarrows"}, {852494, "uncorporealform"}, {851998, "undeadbuild"}, {852056, "undefend"},
    {852091, "undivineshield"}, {852497, "unetherealform"}, {852175, "unflamingarrows"}, {852541, "unflamingattack"},
    {852209, "unholyfrenzy"}, {852178, "unimmolation"}, {852047, "unload"}, {852048, "unloadall"},
    {852054, "unloadallcorpses"}, {852049, "unloadallinstant"}, {852256, "unpoisonarrows"}, {852156, "unravenform"},
    {852657, "unrobogoblin"}, {852166, "unroot"}, {852500, "unstableconcoction"}, {852207, "unstoneform"},
    {852605, "unsubmerge"}, {852210, "unsummon"}, {852130, "unwindwalk"}, {852521, "vengeance"},
    {852524, "vengeanceinstant"}, {852523, "vengeanceoff"}, {852522, "vengeanceon"}, {852503, "voodoo"},
    {852504, "ward"}, {852097, "waterelemental"}, {852598, "wateryminion"}, {852211, "web"},
    {852213, "weboff"}, {852212, "webon"}, {852128, "whirlwind"}, {852129, "windwalk"},
    {852214, "wispharvest"}, {852662, "acidbomb"}, {852663, "chemicalrage"}, {852664, "healingspray"},
    {852665, "transmute"}, {852667, "lavamonster"}, {852668, "soulburn"}, {852669, "volcano"},
    {851976, "-"}, {852002, "-"}, {852003, "-"}, {852004, "-"},
    {852005, "-"}, {852006, "-"}, {852007, "-"}, {852008, "-"},
    {852009, "-"}, {852010, "-"}, {852011, "-"}, {852012, "-"},
    {852013, "-"}, {851971, "smart"}, {852000, "-"}, {851991, "-"},
    {851987, "-"}, {851973, "-"}, {851975, "-"}, {852019, "-"},
};

}  // namespace

void TForm1::FormCreate(fw::TObject*)
{
    for (int k = 1; k <= OrderCount; ++k) {
        OrderIds[k] = Orders[k - 1].id;
        OrderStrs[k] = Orders[k - 1].str;
    }
}
