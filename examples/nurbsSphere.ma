//Maya ASCII 5.0 scene
//Name: nurbsSphere.ma
// A NURBS sphere in an outline shader, tessellated by the renderer, beside a NURBS plane in
// lambert, seen by a camera from the front and a little above.
requires maya "5.0";
requires "inklineShader50" "5.0";
currentUnit -l centimeter -a degree -t film;
createNode transform -n "shotCam";
	setAttr ".t" -type "double3" 0 6 10 ;
	setAttr ".r" -type "double3" -28 0 0 ;
createNode camera -n "shotCamShape" -p "shotCam";
	setAttr -k off ".v";
	setAttr ".rnd" yes;
createNode transform -n "ball";
	setAttr ".t" -type "double3" 0 1.5 0 ;
createNode nurbsSurface -n "ballShape" -p "ball";
	setAttr -k off ".v";
createNode transform -n "ground";
	setAttr ".s" -type "double3" 10 10 10 ;
createNode nurbsSurface -n "groundShape" -p "ground";
	setAttr -k off ".v";
createNode makeNurbSphere -n "makeNurbSphere1";
	setAttr ".r" 1.5;
	setAttr ".s" 12;
	setAttr ".nsp" 6;
createNode makeNurbPlane -n "makeNurbPlane1";
	setAttr ".ax" -type "double3" 0 1 0 ;
	setAttr ".u" 2;
	setAttr ".v" 2;
createNode inklineShader -n "ballInk";
	setAttr ".c" -type "float3" 0.95 0.7 0.2 ;
createNode shadingEngine -n "ballInkSG";
	setAttr ".ihi" 0;
	setAttr ".ro" yes;
// Black ink about 2 pixels wide at this distance, in every outline shader's global pen.
createNode brush -n "inkBrush";
	setAttr ".brushWidth" 0.035;
	setAttr ".softness" 0.1;
	setAttr ".color1" -type "float3" 0 0 0 ;
createNode lambert -n "groundMaterial";
	setAttr ".c" -type "float3" 0.6 0.75 0.9 ;
createNode shadingEngine -n "groundMaterialSG";
	setAttr ".ihi" 0;
	setAttr ".ro" yes;
// The default perspective camera is not the one to render.
setAttr "perspShape.rnd" no;
select -ne :defaultRenderGlobals;
	setAttr ".fs" 1;
	setAttr ".ef" 1;
select -ne :defaultResolution;
	setAttr ".w" 640;
	setAttr ".h" 480;
connectAttr "makeNurbSphere1.os" "ballShape.cr";
connectAttr "makeNurbPlane1.os" "groundShape.cr";
connectAttr "ballInk.oc" "ballInkSG.ss";
connectAttr "groundMaterial.oc" "groundMaterialSG.ss";
connectAttr "ballShape.iog" "ballInkSG.dsm" -na;
connectAttr "groundShape.iog" "groundMaterialSG.dsm" -na;
connectAttr "inkBrush.msg" "ballInk.gPn";
// End of nurbsSphere.ma
