//Maya ASCII 5.0 scene
//Name: flatInkCube.ma
// A turned cube shaded by an outline shader whose map is recorded, seen by a camera on +z.
requires maya "5.0";
requires "inklineShader50" "5.0";
currentUnit -l centimeter -a degree -t film;
createNode transform -n "inkCam";
	setAttr ".t" -type "double3" 0 0 10 ;
createNode camera -n "inkCamShape" -p "inkCam";
	setAttr -k off ".v";
	setAttr ".rnd" yes;
createNode transform -n "box";
	setAttr ".r" -type "double3" 30 45 0 ;
createNode mesh -n "boxShape" -p "box";
	setAttr -k off ".v";
createNode polyCube -n "polyCube1";
	setAttr ".w" 2;
	setAttr ".h" 2;
	setAttr ".d" 2;
createNode inklineShader -n "flatInk";
	setAttr ".c" -type "float3" 0.2 0.6 0.4 ;
	setAttr ".ump" yes;
	setAttr ".mp" 0.25;
createNode shadingEngine -n "flatInkSG";
	setAttr ".ihi" 0;
	setAttr ".ro" yes;
connectAttr "polyCube1.out" "boxShape.i";
connectAttr "flatInk.oc" "flatInkSG.ss";
connectAttr "boxShape.iog" "flatInkSG.dsm" -na;
