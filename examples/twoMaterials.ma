//Maya ASCII 5.0 scene
//Name: twoMaterials.ma
// One cube mesh with two materials: its first two faces (f[0:1]) in one outline shader, the
// other four in another, assigned face by face through group parts. Both draw the cube's
// hard edges and the edges where the two materials meet.
requires maya "5.0";
requires "inklineShader50" "5.0";
currentUnit -l centimeter -a degree -t film;
createNode transform -n "shotCam";
	setAttr ".t" -type "double3" 4 3.5 5 ;
	setAttr ".r" -type "double3" -30 40 0 ;
createNode camera -n "shotCamShape" -p "shotCam";
	setAttr -k off ".v";
	setAttr ".rnd" yes;
createNode transform -n "box";
createNode mesh -n "boxShape" -p "box";
	setAttr -k off ".v";
	setAttr -s 2 ".iog[0].og";
createNode polyCube -n "polyCube1";
	setAttr ".w" 2;
	setAttr ".h" 2;
	setAttr ".d" 2;
createNode groupId -n "groupId1";
	setAttr ".ihi" 0;
createNode groupParts -n "groupParts1";
	setAttr ".ihi" 0;
	setAttr ".ic" -type "componentList" 1 "f[0:1]";
createNode groupId -n "groupId2";
	setAttr ".ihi" 0;
createNode groupParts -n "groupParts2";
	setAttr ".ihi" 0;
	setAttr ".ic" -type "componentList" 1 "f[2:5]";
createNode inklineShader -n "warmInk";
	setAttr ".c" -type "float3" 0.9 0.45 0.2 ;
	setAttr ".smt" yes;
	setAttr ".mat" yes;
createNode shadingEngine -n "warmInkSG";
	setAttr ".ihi" 0;
	setAttr ".ro" yes;
createNode inklineShader -n "coolInk";
	setAttr ".c" -type "float3" 0.2 0.5 0.8 ;
	setAttr ".smt" yes;
	setAttr ".mat" yes;
createNode shadingEngine -n "coolInkSG";
	setAttr ".ihi" 0;
	setAttr ".ro" yes;
// Black ink about 2 pixels wide at this distance, in every outline shader's global pen.
createNode brush -n "inkBrush";
	setAttr ".brushWidth" 0.023;
	setAttr ".softness" 0.1;
	setAttr ".color1" -type "float3" 0 0 0 ;
// The default perspective camera is not the one to render.
setAttr "perspShape.rnd" no;
select -ne :defaultRenderGlobals;
	setAttr ".fs" 1;
	setAttr ".ef" 1;
select -ne :defaultResolution;
	setAttr ".w" 640;
	setAttr ".h" 480;
connectAttr "polyCube1.out" "groupParts1.ig";
connectAttr "groupId1.id" "groupParts1.gi";
connectAttr "groupParts1.og" "groupParts2.ig";
connectAttr "groupId2.id" "groupParts2.gi";
connectAttr "groupParts2.og" "boxShape.i";
connectAttr "groupId1.id" "boxShape.iog.og[0].gid";
connectAttr "warmInkSG.mwc" "boxShape.iog.og[0].gco";
connectAttr "groupId2.id" "boxShape.iog.og[1].gid";
connectAttr "coolInkSG.mwc" "boxShape.iog.og[1].gco";
connectAttr "warmInk.oc" "warmInkSG.ss";
connectAttr "coolInk.oc" "coolInkSG.ss";
connectAttr "boxShape.iog.og[0]" "warmInkSG.dsm" -na;
connectAttr "groupId1.msg" "warmInkSG.gn" -na;
connectAttr "boxShape.iog.og[1]" "coolInkSG.dsm" -na;
connectAttr "groupId2.msg" "coolInkSG.gn" -na;
connectAttr "inkBrush.msg" "warmInk.gPn";
connectAttr "inkBrush.msg" "coolInk.gPn";
// End of twoMaterials.ma
