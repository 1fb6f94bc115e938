#!/usr/bin/env python3
"""Writes the damage demonstration scenes: content/scenes/demo_hub.json ("MainMenu", whose
buttons also open the effects lab),
damage_range.json ("DamageRange") and mine_field.json ("MineField").

The humanoid is one bone table (BONES below): the living character, its ragdoll, every loose
part and every explosion piece are made from it, so they all repeat the same bone names and
CopyPose finds its namesakes. Edit the table or the scene layouts here and run

    python3 tools/scenegen/damage_scenes.py

from the repository root; the JSON files are the scenes the game loads (and may be read and
tweaked by hand, but a run of this script writes them anew).
"""
import json
import os
import sys

LIMB_LAYER = "Limb"
MOVER_LAYER = 13

# name, parent, local pivot, shape ("box" size | "sphere" radius), shape centre from the pivot,
# tag (the part it is hit as), mass (kg), joint to the parent in the ragdoll, colour.
# Joints: ("cone", axis, swing1, swing2, twist) or ("hinge", axis, lower, upper) in degrees.
SKIN, SHIRT, TROUSERS, BOOTS = "#D9A27A", "#3F6E8C", "#4A4E3A", "#2B2622"
BONES = [
    ("Hips", None, (0, 1.0, 0), ("box", (0.34, 0.22, 0.2)), (0, 0, 0), "LowerBody", 10, None, TROUSERS),
    ("Chest", "Hips", (0, 0.12, 0), ("box", (0.38, 0.44, 0.22)), (0, 0.24, 0), "UpperBody", 12,
     ("cone", (0, 1, 0), 25, 25, 15), SHIRT),
    ("Head", "Chest", (0, 0.5, 0), ("sphere", 0.13), (0, 0.14, 0), "Head", 4, ("cone", (0, 1, 0), 35, 35, 25), SKIN),
]
for side, sign, arm, fore, hand, leg, shin, foot in (
        ("Right", 1, "RightUpper", "RightForeArm", "RightHand", "RightLeg", "Extra1", "Extra3"),
        ("Left", -1, "LeftUpper", "LeftForeArm", "LeftHand", "LeftLeg", "Extra2", "Extra4")):
    BONES += [
        (side + "UpperArm", "Chest", (0.26 * sign, 0.42, 0), ("box", (0.1, 0.28, 0.1)), (0, -0.15, 0), arm, 2.5,
         ("cone", (0, -1, 0), 70, 70, 30), SHIRT),
        (side + "ForeArm", side + "UpperArm", (0, -0.31, 0), ("box", (0.09, 0.24, 0.09)), (0, -0.13, 0), fore, 1.5,
         ("hinge", (1, 0, 0), -140, 5), SKIN),
        (side + "Hand", side + "ForeArm", (0, -0.28, 0), ("box", (0.08, 0.11, 0.05)), (0, -0.06, 0), hand, 0.5,
         ("hinge", (1, 0, 0), -50, 50), SKIN),
        (side + "Leg", "Hips", (0.1 * sign, -0.12, 0), ("box", (0.14, 0.4, 0.14)), (0, -0.21, 0), leg, 6,
         ("cone", (0, -1, 0), 60, 40, 20), TROUSERS),
        (side + "Shin", side + "Leg", (0, -0.44, 0), ("box", (0.12, 0.34, 0.12)), (0, -0.18, 0), shin, 4,
         ("hinge", (1, 0, 0), -5, 140), TROUSERS),
        (side + "Foot", side + "Shin", (0, -0.4, 0), ("box", (0.11, 0.07, 0.24)), (0, 0, 0.05), foot, 1,
         ("hinge", (1, 0, 0), -30, 30), BOOTS),
    ]
BONE = {b[0]: b for b in BONES}

# The character's part groups: CharacterSetup list names, the bone, the model template.
GROUPS = [
    ("head", "headColliders", "headModel", "Head", "LimbHead"),
    ("rightHands", "rightHandColliders", "rightHandModel", "RightHand", "LimbRightHand"),
    ("leftHands", "leftHandColliders", "leftHandModel", "LeftHand", "LimbLeftHand"),
    ("rightLegs", "rightLegColliders", "rightLegModel", "RightLeg", "LimbRightLeg"),
    ("leftLegs", "leftLegColliders", "leftLegModel", "LeftLeg", "LimbLeftLeg"),
    ("rightUpperArm", "rightUpperArmColliders", "rightUpperArmModel", "RightUpperArm", "LimbRightArm"),
    ("leftUpperArm", "leftUpperArmColliders", "leftUpperArmModel", "LeftUpperArm", "LimbLeftArm"),
    ("rightForArm", "rightForArmColliders", "rightForArmModel", "RightForeArm", "LimbRightForeArm"),
    ("leftForArm", "leftForArmColliders", "leftForArmModel", "LeftForeArm", "LimbLeftForeArm"),
    ("upperBody", "upperBodyColliders", "upperBodyModel", "Chest", "LimbUpperBody"),
    ("lowerBody", "lowerBodyColliders", None, "Hips", None),
    ("extra1", "extra1Colliders", "extra1Model", "RightShin", "LimbRightShin"),
    ("extra2", "extra2Colliders", "extra2Model", "LeftShin", "LimbLeftShin"),
    ("extra3", "extra3Colliders", "extra3Model", "RightFoot", "LimbRightFoot"),
    ("extra4", "extra4Colliders", "extra4Model", "LeftFoot", "LimbLeftFoot"),
]
# RagdollLogic group names (objects, colliders or None, blood or None) by the bone they hold.
COPY_GROUPS = {
    "Head": ("head", "headColliders", "headBlood"),
    "RightHand": ("rightHand", None, "rightHandBlood"),
    "LeftHand": ("leftHand", None, "leftHandBlood"),
    "RightLeg": ("rightLeg", "rightLegColliders", "rightLegBlood"),
    "LeftLeg": ("leftLeg", "leftLegColliders", "leftLegBlood"),
    "RightUpperArm": ("rightUpperArm", "rightUpperArmColliders", "rightUpperBlood"),
    "LeftUpperArm": ("leftUpperArm", "leftUpperArmColliders", "leftUpperBlood"),
    "RightForeArm": ("rightForArm", "rightForArmColliders", "rightForArmBlood"),
    "LeftForeArm": ("leftForArm", "leftForArmColliders", "leftForArmBlood"),
    "Chest": ("upperBody", "upperBodyColliders", "upperBodyBlood"),
    "Hips": ("lowerBody", "lowerBodyColliders", None),
    "RightShin": ("extra1", "extra1Colliders", "extra1Blood"),
    "LeftShin": ("extra2", "extra2Colliders", "extra2Blood"),
    "RightFoot": ("extra3", "extra3Colliders", "extra3Blood"),
    "LeftFoot": ("extra4", "extra4Colliders", "extra4Blood"),
}
# The loose copy of each model: the bones it simulates (the first one is the cut end), and
# whether it has no groups to hide (a hand, a foot, the head) or is the upper body.
PARTS = {
    "LimbHead": (["Head"], "solo"),
    "LimbRightHand": (["RightHand"], "solo"),
    "LimbLeftHand": (["LeftHand"], "solo"),
    "LimbRightForeArm": (["RightForeArm", "RightHand"], ""),
    "LimbLeftForeArm": (["LeftForeArm", "LeftHand"], ""),
    "LimbRightArm": (["RightUpperArm", "RightForeArm", "RightHand"], ""),
    "LimbLeftArm": (["LeftUpperArm", "LeftForeArm", "LeftHand"], ""),
    "LimbRightLeg": (["RightLeg", "RightShin", "RightFoot"], ""),
    "LimbLeftLeg": (["LeftLeg", "LeftShin", "LeftFoot"], ""),
    "LimbRightShin": (["RightShin", "RightFoot"], ""),
    "LimbLeftShin": (["LeftShin", "LeftFoot"], ""),
    "LimbRightFoot": (["RightFoot"], "solo"),
    "LimbLeftFoot": (["LeftFoot"], "solo"),
    "LimbUpperBody": (["Chest", "Head", "RightUpperArm", "RightForeArm", "RightHand", "LeftUpperArm", "LeftForeArm",
                       "LeftHand"], "upper"),
}
# What an explosion throws out: whole pieces, none of them hiding anything.
BLAST = {
    "LimbBlastHead": ["Head"],
    "LimbBlastChest": ["Chest"],
    "LimbBlastRightArm": ["RightUpperArm", "RightForeArm", "RightHand"],
    "LimbBlastLeftArm": ["LeftUpperArm", "LeftForeArm", "LeftHand"],
    "LimbBlastRightLeg": ["RightLeg", "RightShin", "RightFoot"],
    "LimbBlastLeftLeg": ["LeftLeg", "LeftShin", "LeftFoot"],
}


def children_of(name):
    return [b[0] for b in BONES if b[1] == name]


def path_to(name):
    """Slash path of a bone under the Armature."""
    chain = []
    while name is not None:
        chain.append(name)
        name = BONE[name][1]
    return "/".join(reversed(chain))


def shape_components(bone, trigger=False):
    name, _, _, shape, centre, _, _, _, colour = bone
    if shape[0] == "box":
        collider = {"type": "BoxCollider", "fields": {"center": list(centre), "size": list(shape[1])}}
        mesh = {"type": "MeshRenderer", "fields": {"mesh": "box", "color": colour, "center": list(centre),
                                                   "size": list(shape[1])}}
    else:
        collider = {"type": "SphereCollider", "fields": {"center": list(centre), "radius": shape[1]}}
        d = shape[1] * 2
        mesh = {"type": "MeshRenderer", "fields": {"mesh": "sphere", "color": colour, "center": list(centre),
                                                   "size": [d, d, d]}}
    if trigger:
        collider["fields"]["isTrigger"] = True
    return [mesh, collider]


def blood(name, position, pointing, shown=False, big=False):
    """A blood effect object: a particle spray along its +Z."""
    rotation = {"up": [-90, 0, 0], "down": [90, 0, 0], "right": [0, 90, 0], "left": [0, -90, 0]}[pointing]
    fields = {"burst": 24 if big else 14, "rate": 40, "duration": 1.2, "lifetime": 0.7, "speed": 1.6,
              "spread": 30, "size": 0.05}
    return {"name": name, "active": shown, "position": list(position), "rotation": rotation,
            "components": [{"type": "ParticleSystem", "fields": fields}]}


# Where each stump bleeds: (blood field, bone it sits on, position on that bone, direction).
STUMPS = {
    "headBlood": ("Chest", (0, 0.49, 0), "up"),
    "upperBodyBlood": ("Hips", (0, 0.11, 0), "up"),
    "rightUpperBlood": ("Chest", (0.21, 0.4, 0), "right"),
    "leftUpperBlood": ("Chest", (-0.21, 0.4, 0), "left"),
    "rightForArmBlood": ("RightUpperArm", (0, -0.29, 0), "down"),
    "leftForArmBlood": ("LeftUpperArm", (0, -0.29, 0), "down"),
    "rightHandBlood": ("RightForeArm", (0, -0.26, 0), "down"),
    "leftHandBlood": ("LeftForeArm", (0, -0.26, 0), "down"),
    "rightLegBlood": ("Hips", (0.1, -0.11, 0), "down"),
    "leftLegBlood": ("Hips", (-0.1, -0.11, 0), "down"),
    "extra1Blood": ("RightLeg", (0, -0.42, 0), "down"),
    "extra2Blood": ("LeftLeg", (0, -0.42, 0), "down"),
    "extra3Blood": ("RightShin", (0, -0.37, 0), "down"),
    "extra4Blood": ("LeftShin", (0, -0.37, 0), "down"),
}
# The blood of a group as RagdollLogic names it, by the bone it was cut from.
BLOOD_OF_BONE = {"Head": "headBlood", "Chest": "upperBodyBlood", "RightUpperArm": "rightUpperBlood",
                 "LeftUpperArm": "leftUpperBlood", "RightForeArm": "rightForArmBlood",
                 "LeftForeArm": "leftForArmBlood", "RightHand": "rightHandBlood", "LeftHand": "leftHandBlood",
                 "RightLeg": "rightLegBlood", "LeftLeg": "leftLegBlood", "RightShin": "extra1Blood",
                 "LeftShin": "extra2Blood", "RightFoot": "extra3Blood", "LeftFoot": "extra4Blood"}


def stump_bloods(bone_name, present):
    """The hidden stump bloods that sit on this bone, for stumps whose cut-off bone is in `present`."""
    out = []
    for field, (on, at, pointing) in STUMPS.items():
        cut = [b for b, f in BLOOD_OF_BONE.items() if f == field][0]
        if on == bone_name and cut in present:
            out.append(blood(field[0].upper() + field[1:], at, pointing))
    return out


def living_bone(name, character):
    bone = BONE[name]
    obj = {"name": name, "tag": bone[5], "layer": LIMB_LAYER, "position": list(bone[2]),
           "components": shape_components(bone) + [{"type": "Limb", "fields": {"parent": character}}],
           "children": [living_bone(c, character) for c in children_of(name)]}
    obj["children"] += stump_bloods(name, BONE)
    if name == "Chest":  # the critical spot, on the chest's front
        obj["children"].append({
            "name": "Heart", "tag": "Critical", "layer": LIMB_LAYER, "position": [0.07, 0.32, 0.125],
            "components": [{"type": "MeshRenderer", "fields": {"color": "#A01818", "size": [0.1, 0.1, 0.04]}},
                           {"type": "BoxCollider", "fields": {"size": [0.1, 0.1, 0.04]}},
                           {"type": "Limb", "fields": {"parent": character}}]})
    return obj


HEALTH_BAR = {"components": [
    {"type": "RectTransform", "fields": {"size": [120, 16]}}, {"type": "CanvasGroup"},
    {"type": "Image", "fields": {"sprite": "bar_track"}}],
    "children": [
        {"name": "Background", "components": [{"type": "RectTransform", "fields": {"stretch": True}},
                                               {"type": "Image", "fields": {"sprite": "bar_fill", "color": "#F2E6C8"}}]},
        {"name": "Health", "components": [{"type": "RectTransform", "fields": {"stretch": True}},
                                           {"type": "Image", "fields": {"sprite": "bar_fill", "color": "#D63A2E"}}]},
        {"name": "HealthInfo", "components": [{"type": "RectTransform"}, {"type": "Text", "fields": {"fontSize": 14}}]}]}


def character_template(mover):
    """The living character: root "Dummy" with its setup, healing, blood and the bone tree."""
    setup = {"target": ".", "renderers": "./Armature", "skeleton": "./Armature",
             "useHeadDismember": True, "useBodyDismember": True, "ragdoll": "#Ragdoll",
             "explosionParts": ["#" + name for name in BLAST]}
    for objects, colliders, model, bone, template in GROUPS:
        where = "./Armature/" + path_to(bone)
        setup[objects] = [where]
        setup[colliders] = [where]
        if model:
            setup[model] = "#" + template
    fx = {field: "./Armature/" + path_to(on) + "/" + field[0].upper() + field[1:]
          for field, (on, _, _) in STUMPS.items()}
    components = [
        {"type": "CharacterSetup", "fields": setup},
        {"type": "Rigidbody", "fields": {"isKinematic": True}},
        {"type": "CapsuleCollider", "fields": {"center": [0, 0.95, 0], "radius": 0.3, "height": 1.9}},
        {"type": "LimbBloodFX", "fields": fx},
        {"type": "HealingStarterScript"},
    ]
    if not mover:  # the range shows each character's total health over its head
        components.append({"type": "HealthBar", "fields": {
            "healthLink.targetScript": ".:CharacterSetup", "healthLink.fieldName": "health",
            "HealthbarTemplate": "#DummyHealthBar", "yOffset": 2.05, "scale": 4, "showHealthInfo": True}})
    if mover:
        components += [{"type": "Animator", "fields": {"walkSpeed": 1.6}},
                       {"type": "CharacterMovement"},
                       {"type": "ExplodeCharacter"}]
    return {"name": "Dummy", "layer": MOVER_LAYER if mover else 0, "components": components,
            "children": [{"name": "Armature", "children": [living_bone("Hips", "~")]}]}


def copy_bone(name, simulated, joints, parent_simulated):
    """A bone of a copy: simulated bones carry a body (and a joint to a simulated parent)."""
    bone = BONE[name]
    obj = {"name": name, "position": list(bone[2])}
    kids = [copy_bone(c, simulated, joints, name in simulated) for c in children_of(name)
            if any(s == c or path_to(s).startswith(path_to(c) + "/") for s in simulated)]
    if name in simulated:
        comps = shape_components(bone) + [{"type": "Rigidbody", "fields": {"mass": bone[6]}}]
        joint = bone[7]
        if joint and parent_simulated and joints:
            kind = joint[0]
            if kind == "cone":
                comps.append({"type": "ConeTwistJoint", "fields": {
                    "connectedBody": "..", "axis": list(joint[1]),
                    "swingLimit1": joint[2], "swingLimit2": joint[3], "twistLimit": joint[4]}})
            else:
                comps.append({"type": "HingeJoint", "fields": {
                    "connectedBody": "..", "axis": list(joint[1]), "useLimits": True,
                    "lowerLimit": joint[2], "upperLimit": joint[3]}})
        obj["components"] = comps
        obj["layer"] = LIMB_LAYER
        obj["tag"] = bone[5]
    if kids:
        obj["children"] = kids
    return obj


def with_stumps(tree, simulated, cut_end=None):
    """Adds the hidden stump bloods on simulated bones for the simulated bones below them, and
    a shown blood at the cut end of a loose part."""
    name = tree["name"]
    if name in simulated:
        tree.setdefault("children", [])
        tree["children"] += stump_bloods(name, simulated)
        if name == cut_end:
            field = BLOOD_OF_BONE[name]
            on, at, pointing = STUMPS[field]
            # The cut end bleeds at the joint it was cut from: the bone's own pivot.
            tree["children"].append(blood("CutBlood", (0, 0, 0), "up" if pointing == "down" else "down", True))
    for child in tree.get("children", []):
        if "position" in child and child["name"] in BONE:
            with_stumps(child, simulated, cut_end)
    return tree


def copy_template(name, simulated, kind, joints=True, cut_end=None):
    hips = with_stumps(copy_bone("Hips", simulated, joints, False), simulated, cut_end)
    logic = {}
    if kind == "solo":
        logic["isSoloMesh"] = True
    if kind == "upper":
        logic["isUpperBody"] = True
    if kind != "solo":
        # A loose part lists the groups below its cut only: its own group is the part itself,
        # whose severed flag is set by the cut that made it (an upper body skips its own anyway).
        for bone in simulated if kind != "part" else simulated[1:]:
            objects, colliders, blood_field = COPY_GROUPS[bone]
            where = "./Armature/" + path_to(bone)
            logic[objects] = [where]
            if colliders:
                logic[colliders] = [where]
            if blood_field:
                on = STUMPS[blood_field][0]
                if on in simulated:
                    logic[blood_field] = "./Armature/" + path_to(on) + "/" + blood_field[0].upper() + blood_field[1:]
    return {"name": name, "components": [{"type": "RagdollLogic", "fields": logic}],
            "children": [{"name": "Armature", "children": [hips]}]}


def fix_connected(tree):
    """`..` in connectedBody means the parent bone: written out as a path from the copy's root."""
    def walk(node, path):
        here = path + "/" + node["name"] if path else node["name"]
        for c in node.get("components", []):
            f = c.get("fields", {})
            if f.get("connectedBody") == "..":
                f["connectedBody"] = "~/" + "/".join(here.split("/")[:-1])
        for child in node.get("children", []):
            walk(child, here)
    for child in tree.get("children", []):
        walk(child, "")
    return tree


def damage_templates(mover):
    templates = {"Dummy": character_template(mover),
                 "Ragdoll": fix_connected(copy_template("Ragdoll", [b[0] for b in BONES], "full"))}
    for name, (simulated, kind) in PARTS.items():
        templates[name] = fix_connected(copy_template(name, simulated, kind or "part", cut_end=simulated[0]))
    for name, simulated in BLAST.items():
        templates[name] = fix_connected(copy_template(name, simulated, "solo", cut_end=simulated[0]))
    return templates


# --- the UI pieces every scene file keeps its own copies of ---

UI_TEMPLATES = {
    "Label": {"components": [{"type": "RectTransform", "fields": {"stretch": True}},
                             {"type": "Text", "fields": {"fontSize": 26}}]},
    "Title": {"components": [{"type": "RectTransform", "fields": {"anchor": [0.5, 1], "offset": [0, -64],
                                                                   "size": [900, 80]}},
                             {"type": "Text", "fields": {"fontSize": 56}}]},
    "PanelButton": {"components": [{"type": "RectTransform", "fields": {"size": [300, 80]}},
                                   {"type": "Image", "fields": {"sprite": "button"}}],
                    "children": [{"instance": "Label"}]},
}


def button(name, text, anchor, offset, target, component, op, arg=None, color=None, size=None, key=None):
    binding = {"target": target, "component": component, "op": op}
    if arg is not None:
        binding["arg"] = arg
    obj = {"instance": "PanelButton", "name": name,
           "set": {"RectTransform.anchor": anchor, "RectTransform.offset": offset, "Label:Text.text": text},
           "components": [{"type": "Button", "fields": {"onClick": [binding]}}]}
    if size:
        obj["set"]["RectTransform.size"] = size
    if color:
        obj["set"]["Image.color"] = color
    if key:
        obj["components"].append({"type": "KeyShortcut", "fields": {"key": key}})
    return obj


def lighting(sky="#6F93B8"):
    return {"name": "Lighting", "rotation": [40, -30, 0], "components": [
        {"type": "Light", "fields": {"color": "#FFF0DD", "intensity": 1.0}},
        {"type": "RenderSettings", "fields": {"skyColor": sky, "ambientColor": "#5A6474"}}]}


def ground(size, color, z=0):
    return {"name": "Ground", "position": [0, -0.5, z], "components": [
        {"type": "MeshRenderer", "fields": {"color": color, "size": [size[0], 1, size[1]]}},
        {"type": "BoxCollider", "fields": {"size": [size[0], 1, size[1]]}}]}


def hub():
    objects = [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 1.6, -5],
         "components": [{"type": "Camera"}, {"type": "AudioSource", "fields": {"clip": "click"}}]},
        lighting(), ground((40, 40), "#5E6650"),
        {"name": "Hub", "components": [{"type": "DemoHub"}]},
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "Page", "components": [{"type": "RectTransform", "fields": {"stretch": True}},
                                            {"type": "Image", "fields": {"sprite": "panel", "color": "#FFFFFFC8"}}],
             "children": [
                 {"instance": "Title", "name": "Title", "set": {"Text.text": "Demonstrations"}},
                 button("Range", "Shooting range", [0.5, 0.5], [0, 130], "/Hub", "DemoHub", "OpenScene",
                        "DamageRange", "#2E9E5B", [420, 88]),
                 button("Mines", "Mine field", [0.5, 0.5], [0, 30], "/Hub", "DemoHub", "OpenScene",
                        "MineField", "#2E9E5B", [420, 88]),
                 button("Effects", "Effects lab", [0.5, 0.5], [0, -70], "/Hub", "DemoHub", "OpenScene",
                        "EffectsLab", "#2E9E5B", [420, 88]),
                 button("Game", "Back to the game", [0.5, 0.5], [0, -200], "/Hub", "DemoHub", "BackToGame",
                        None, "#8E3A3A", [420, 88], "Escape"),
             ]}]},
    ]
    return {"templates": dict(UI_TEMPLATES), "objects": objects}


def range_scene():
    templates = dict(UI_TEMPLATES)
    templates.update(damage_templates(False))
    templates["DummyHealthBar"] = HEALTH_BAR
    controls = [
        button("Heal", "Heal +300", [0, 1], [190, -70], "/Canvas/Healing", "MenuHealing", "AddTotalHealth",
               None, "#2E9E5B", [320, 70]),
        button("HealLimbs", "Heal all limbs", [0, 1], [190, -150], "/Canvas/Healing", "MenuHealing",
               "AddtoAllLimbs", None, "#2E9E5B", [320, 70]),
        button("HealHead", "Heal head", [0, 1], [190, -230], "/Canvas/Healing", "MenuHealing", "AddtoLimbHealth",
               0, None, [320, 70]),
        button("HealRightHand", "Heal right hand", [0, 1], [190, -310], "/Canvas/Healing", "MenuHealing",
               "AddtoLimbHealth", 1, None, [320, 70]),
        button("HealLeftLeg", "Heal left leg", [0, 1], [190, -390], "/Canvas/Healing", "MenuHealing",
               "AddtoLimbHealth", 4, None, [320, 70]),
        button("Spawn", "Spawn (J)", [1, 1], [-190, -70], "/Spawner", "Spawn", "SpawnRightZombie", None,
               "#C08A2A", [320, 70]),
        button("Reset", "Reset", [1, 1], [-190, -150], "/Main Camera", "Shoot", "ResetLevel", None, "#4A5563",
               [320, 70]),
        button("Menu", "Main menu", [1, 1], [-190, -230], "/Canvas/Healing", "MenuHealing", "MainMenu", None,
               "#8E3A3A", [320, 70], "Escape"),
    ]
    objects = [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 1.35, -4.2], "rotation": [4, 0, 0],
         "components": [{"type": "Camera", "fields": {"fieldOfView": 55}},
                        {"type": "AudioSource", "fields": {"clip": "click"}},
                        {"type": "Shoot", "fields": {"hitMask": 1 << 14}}]},
        lighting(), ground((40, 40), "#6A6F58"),
        {"name": "Backstop", "position": [0, 0, 6], "components": [
            {"type": "MeshRenderer", "fields": {"color": "#8E5A44", "center": [0, 2, 0], "size": [12, 4, 0.6]}},
            {"type": "BoxCollider", "fields": {"center": [0, 2, 0], "size": [12, 4, 0.6]}}]},
        {"instance": "Dummy", "name": "Dummy", "rotation": [0, 180, 0]},
        {"name": "SpawnPoint", "position": [1.6, 0, 1.5], "rotation": [0, 200, 0]},
        {"name": "Spawner", "components": [{"type": "Spawn", "fields": {"zombie": "#Dummy",
                                                                         "spawnPoint": "/SpawnPoint"}}]},
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            # Behind the buttons, the whole screen is the trigger: a click or a tap is "Fire1"
            # at the pointer, where Shoot aims.
            {"name": "HealthbarRoot", "components": [{"type": "HealthbarRoot"}]},
            {"name": "ShootArea", "components": [
                {"type": "RectTransform", "fields": {"stretch": True}},
                {"type": "TouchControl", "fields": {"kind": "button", "input": "Fire1"}}]},
            {"name": "Healing", "components": [
                {"type": "RectTransform", "fields": {"stretch": True}},
                {"type": "HealingEvents"},
                {"type": "MenuHealing", "fields": {"target": "/Dummy"}}], "children": controls},
            {"name": "Hint", "components": [
                {"type": "RectTransform", "fields": {"anchor": [0.5, 0], "offset": [0, 40], "size": [900, 40]}},
                {"type": "Text", "fields": {"text": "Click a body part to shoot it", "fontSize": 24}}]},
        ]},
    ]
    return {"templates": templates, "objects": objects}


# Mines on a grid over the field, with gaps a careful walker can take.
MINES = [(-3, 3), (0, 2.5), (3, 3.5), (-1.5, 5.5), (1.5, 6), (-3.5, 7.5), (0.5, 8.5), (3, 9), (-2, 10.5),
         (2, 11.5)]


def mine_scene():
    templates = dict(UI_TEMPLATES)
    templates.update(damage_templates(True))
    templates["Mine"] = {"components": [
        {"type": "MeshRenderer", "fields": {"mesh": "cylinder", "color": "#3A3A30", "center": [0, 0.04, 0],
                                            "size": [0.7, 0.08, 0.7]}},
        {"type": "SphereCollider", "fields": {"isTrigger": True, "radius": 0.45}},
        {"type": "MineScript"}],
        "children": [{"name": "Light", "position": [0, 0.1, 0], "components": [
            {"type": "MeshRenderer", "fields": {"mesh": "sphere", "color": "#E03020", "size": [0.12, 0.12, 0.12]}}]}]}
    mines = [{"instance": "Mine", "name": "Mine", "position": [x, 0, z]} for x, z in MINES]
    panel = lambda name, text, color: {
        "name": name, "active": False, "components": [
            {"type": "RectTransform", "fields": {"anchor": [0.5, 0.5], "size": [760, 140]}},
            {"type": "Image", "fields": {"sprite": "panel", "color": color}}],
        "children": [{"instance": "Label", "set": {"Text.text": text, "Text.fontSize": 44}}]}
    objects = [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 15, -2], "rotation": [62, 0, 0],
         "components": [{"type": "Camera", "fields": {"fieldOfView": 60}},
                        {"type": "AudioSource", "fields": {"clip": "click"}}]},
        lighting("#7FA0C0"), ground((14, 18), "#6B7A4A", 6.5),
        {"name": "Charges", "children": mines},
        {"name": "Goal", "position": [0, 0, 13.5], "components": [
            {"type": "MeshRenderer", "fields": {"color": "#2E9E5B", "center": [0, 0.02, 0], "size": [3, 0.04, 1.5]}},
            {"type": "BoxCollider", "fields": {"isTrigger": True, "center": [0, 1, 0], "size": [3, 2, 1.5]}},
            {"type": "MineWin"}]},
        {"instance": "Dummy", "name": "Dummy", "position": [0, 0, -0.5]},
        {"name": "LevelManager", "tag": "LevelManager", "components": [
            {"type": "MineLevelManager", "fields": {"deadObj": "/Canvas/Lost", "winObj": "/Canvas/Won"}}]},
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "MoveStick", "components": [
                {"type": "RectTransform", "fields": {"anchor": [0, 0], "offset": [190, 180], "size": [260, 260]}},
                {"type": "Image", "fields": {"sprite": "move_stick"}},
                {"type": "TouchControl", "fields": {"kind": "stick"}}]},
            button("Menu", "Main menu", [1, 1], [-190, -70], "/LevelManager", "MineLevelManager", "MainMenu",
                   None, "#8E3A3A", [320, 70], "Escape"),
            {"name": "Hint", "components": [
                {"type": "RectTransform", "fields": {"anchor": [0.5, 1], "offset": [0, -40], "size": [900, 40]}},
                {"type": "Text", "fields": {"text": "Walk to the green goal; mind the mines", "fontSize": 24}}]},
            panel("Lost", "Boom. Try again", "#8E3A3AE0"),
            panel("Won", "You made it", "#2E9E5BE0"),
        ]},
    ]
    return {"templates": templates, "objects": objects}


def dumps(value, indent=0):
    """JSON two spaces a level, with anything that fits in 110 columns on one line."""
    flat = json.dumps(value)
    if len(flat) + indent <= 110 or not isinstance(value, (dict, list)) or not value:
        return flat
    pad = " " * (indent + 2)
    if isinstance(value, dict):
        items = [pad + json.dumps(k) + ": " + dumps(v, indent + 2) for k, v in value.items()]
        return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"
    items = [pad + dumps(v, indent + 2) for v in value]
    return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "scenes")
    for file, scene in (("demo_hub.json", hub()), ("damage_range.json", range_scene()),
                        ("mine_field.json", mine_scene())):
        with open(os.path.join(root, file), "w") as out:
            out.write(dumps(scene) + "\n")
        print("wrote", file, file=sys.stderr)


if __name__ == "__main__":
    main()
