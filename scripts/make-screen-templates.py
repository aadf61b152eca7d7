#!/usr/bin/env python3
"""Writes the view templates of the in-game screens (HUD, pause, overlays, results).

    scripts/make-screen-templates.py [CONTENT_DIR]          writes <CONTENT_DIR>/Window/*.json, Overlay/*.json, Overlays/*.json
    scripts/make-screen-templates.py --check [CONTENT_DIR]  exit 1 when a committed template differs

Each screen is laid out on the 1920 x 1080 reference canvas from a few widget builders, so the
templates stay alike and a layout change is one edit here. Python 3 standard library only.
"""

import json
import os
import sys

WHITE = (1, 1, 1, 1)
PANEL = (0.121569, 0.164706, 0.266667, 0.92)
DIM = (0, 0, 0, 0.55)
GOLD = (0.94902, 0.760784, 0.188235, 1)
GREEN = (0.211765, 0.65098, 0.321569, 1)
BLUE = (0.290196, 0.564706, 0.85098, 1)
RED = (0.839216, 0.25098, 0.211765, 1)


class Node:
    def __init__(self, name, pos=(0, 0), size=(100, 100), anchor=(0.5, 0.5), stretch=False, active=True):
        self.name, self.pos, self.size, self.anchor, self.stretch, self.active = name, pos, size, anchor, stretch, active
        self.components, self.children, self.id = [], [], None

    def add(self, *children):
        self.children.extend(children)
        return self

    def comp(self, type_name, **fields):
        component = {"type": type_name, "fields": fields}
        self.components.append(component)
        return component


class Ref:
    """A reference to a node (its object) or to one of its components."""

    def __init__(self, target):
        self.target = target


def colour(c):
    return {"r": c[0], "g": c[1], "b": c[2], "a": c[3]}


# ---- widgets ----------------------------------------------------------------------------------

def image(name, pos, size, col=WHITE, sprite=None, raycast=False, anchor=(0.5, 0.5)):
    node = Node(name, pos, size, anchor)
    fields = {"color": colour(col), "raycastTarget": raycast}
    if sprite:
        fields["sprite"] = sprite
    node.comp("Platform.UI.Image", **fields)
    return node


def text(name, pos, size, words, font=44, anchor=(0.5, 0.5), wrapper=True, shadowed=False):
    node = Node(name, pos, size, anchor)
    node.comp("Platform.UI.Text", text=words, fontSize=font, color=colour(WHITE), raycastTarget=False)
    if wrapper:
        node.comp("TextWrapper", _text=Ref(node))
    if shadowed:
        node.comp("ShadowedText", _OffSetX=0, _OffSetY=-3)
    return node


def button(name, pos, size, label=None, col=BLUE, sprite="ui_button", anchor=(0.5, 0.5), icon=None, active=True):
    node = image(name, pos, size, col, sprite, raycast=True, anchor=anchor)
    node.active = active
    node.comp("Platform.UI.Button", targetGraphic=Ref(node))
    node.comp("ButtonOnFeel", _button=Ref(node))
    if icon:
        node.add(image("Icon", (0, 0), (size[1] * 0.6, size[1] * 0.6), WHITE, icon))
    if label:
        node.add(text("Label", (0, 0), (size[0] - 20, size[1] - 10), label, int(size[1] * 0.42), wrapper=False))
    return node


def ads_button(name, pos, size, label, anchor=(0.5, 0.5), active=True):
    node = image(name, pos, size, GREEN, "ui_button", raycast=True, anchor=anchor)
    node.active = active
    icon = image("AdsIcon", (-size[0] / 2 + 45, 0), (56, 56), WHITE, "icon_ads")
    words = text("Label", (25, 0), (size[0] - 110, size[1] - 16), label, int(size[1] * 0.4), wrapper=False,
                 shadowed=True)
    node.add(icon, words)
    node.comp("Platform.UI.Button", targetGraphic=Ref(node))
    node.comp("Platform.UI.ShineEffect", duration=1.0, delay=1.5, loop=True)
    node.comp("AdsButton", _button=Ref(node), _background=Ref(node), _defaultBackground="ui_button",
              _disableBackground="ui_button_disabled", _shinyEffect=Ref(node), _buttonText=Ref(words), _icon=Ref(icon))
    return node


def currency_view(name, pos, currency_type, sprite, amount, anchor=(1, 1)):
    node = image(name, pos, (330, 96), PANEL, "ui_panel", anchor=anchor)
    icon = image("Icon", (-120, 0), (80, 80), WHITE, sprite)
    amount_text = text("Amount", (40, 0), (200, 70), amount, 50)
    node.add(icon, amount_text)
    node.comp("CurrencyView", _type=currency_type, _currencyText=Ref(amount_text), _currencyIcon=Ref(icon),
              _currencyIconTransform=Ref(icon))
    return node


def n_of_max(name, pos, sprite, anchor=(0, 1)):
    """An icon with "n / max" in two texts; returns the node and the two texts."""
    node = image(name, pos, (300, 90), PANEL, "ui_panel", anchor=anchor)
    current = text("Current", (-20, 0), (80, 64), "0", 48)
    total = text("Max", (90, 0), (80, 64), "0", 48)
    node.add(image("Icon", (-105, 0), (72, 72), WHITE, sprite), current, text("Slash", (35, 0), (30, 64), "/", 48,
                                                                              wrapper=False), total)
    return node, current, total


def floating_joystick():
    """The touch area of the floating stick, bottom left."""
    area = Node("JoystickMovement", (300, 260), (600, 520), (0, 0))
    area.comp("Platform.UI.Image", color=colour((1, 1, 1, 0.01)), raycastTarget=True)
    stick = image("Stick", (0, 0), (260, 260), (1, 1, 1, 0.25), "ui_panel")
    knob = image("Knob", (0, 0), (120, 120), (1, 1, 1, 0.6), "ui_button", raycast=True)
    knob.comp("PelornJoystick", MovementRange=100)
    stick.add(knob)
    area.add(stick)
    area.comp("Dev.Scripts.JoystickMovement", _joystick=Ref(stick), _onScreenStick=Ref(knob))
    return area


def panel(name, size, col=PANEL):
    return image(name, (0, 0), size, col, "ui_panel", raycast=True)


def root(name, view_type, dim=None, **fields):
    node = Node(name, stretch=True)
    if dim:
        node.comp("Platform.UI.Image", color=colour(dim), raycastTarget=True)
    node.comp(view_type, **fields)
    return node


# ---- the screens -------------------------------------------------------------------------------

def game_window_ascendo():
    timer = text("Timer", (0, -40), (300, 80), "00:00", 60, anchor=(0.5, 1))
    timer_back = image("TimerBack", (0, -40), (320, 96), PANEL, "ui_panel", anchor=(0.5, 1))
    pause = button("PauseButton", (90, -90), (120, 120), "II", BLUE, anchor=(0, 1))
    checkpoints, current_cp, max_cp = n_of_max("CheckPoints", (200, -240), "icon_coin")
    chests, current_chest, max_chest = n_of_max("Chests", (200, -345), "icon_chest")
    coins = currency_view("CoinView", (-200, -70), 1, "icon_coin", "0")
    stars = currency_view("StarView", (-200, -180), 2, "icon_star", "0")
    noads = button("NoAdsButton", (-120, -300), (180, 100), "No Ads", RED, anchor=(1, 1), active=False)
    skin = button("SkinButton", (-110, 380), (150, 110), "Skin", BLUE, anchor=(1, 0))
    emotion = button("EmotionButton", (-110, 250), (150, 110), "Dance", BLUE, anchor=(1, 0))
    league = button("LeagueButton", (-110, 510), (150, 110), "League", BLUE, anchor=(1, 0))
    back = button("TeleportOnBackButton", (-110, 120), (150, 110), "Back", BLUE, anchor=(1, 0))
    skip = ads_button("SkipButton", (0, 140), (420, 120), "Skip stage", anchor=(0.5, 0), active=False)
    joystick = floating_joystick()
    view = root("GameWindowAscendo", "GameWindowAscendo", ShouldBlockInput=False, _sendAnalytics=False,
                _analyticsPanelName="GameWindowAscendo", _timerText=Ref(timer), _pauseButton=Ref(pause),
                _noadsButton=Ref(noads), _teleportOnBackButton=Ref(back), _skinButton=Ref(skin),
                _leagueButton=Ref(league), _emotionButton=Ref(emotion), _currentCheckPointText=Ref(current_cp),
                _maxCheckPointCountText=Ref(max_cp), _currentChestText=Ref(current_chest),
                _maxChestCountText=Ref(max_chest), _skipButton=Ref(skip), _currencyViews=[Ref(coins), Ref(stars)],
                _openOfferDescription="Core", _offerSku=0, _joystickMovement=Ref(joystick))
    return view.add(joystick, timer_back, timer, pause, checkpoints, chests, coins, stars, noads, league, skin,
                    emotion, back, skip)


def toggle(name, pos):
    node = image(name, pos, (220, 90), PANEL, "ui_panel", raycast=True)
    on = Node("On", (50, 0), (10, 10))
    off = Node("Off", (-50, 0), (10, 10))
    mark = image("Mark", (-50, 0), (80, 80), GOLD, "ui_button")
    on.comp("ToggleItem", _background="ui_panel", _markPosition=Ref(on))
    off.comp("ToggleItem", _background="ui_button_disabled", _markPosition=Ref(off))
    node.add(on, off, mark)
    node.comp("Platform.UI.Button", targetGraphic=Ref(node))
    node.comp("Toggle", _button=Ref(node), _mark=Ref(mark), _background=Ref(node), _toggleEnable=Ref(on),
              _toggleDisable=Ref(off))
    return node


def pause_overlay():
    body = panel("Panel", (760, 620))
    menu = button("MainMenuButton", (0, -180), (460, 120), "Main menu", RED)
    resume = button("CloseButton", (0, -40), (460, 120), "Resume", GREEN)
    sound = toggle("SoundToggle", (100, 110))
    body.add(text("Title", (0, 230), (600, 90), "Pause", 70, wrapper=False),
             text("SoundLabel", (-140, 110), (260, 70), "Sound", 48, wrapper=False), sound, resume, menu)
    view = root("PauseOverlay", "PauseOverlay", DIM, ShouldBlockInput=True, _sendAnalytics=True,
                _analyticsPanelName="PauseOverlay", _openMenu=Ref(menu), _closePauseOverlay=Ref(resume),
                _toggleSound=Ref(sound))
    return view.add(body)


def sandbox_ui():
    skin = button("SkinButton", (-110, 250), (150, 110), "Skin", BLUE, anchor=(1, 0))
    emotion = button("EmotionButton", (-110, 120), (150, 110), "Dance", BLUE, anchor=(1, 0))
    joystick = floating_joystick()
    view = root("SandboxUI", "SandboxUI", _analyticsPanelName="SandboxUI", _skinButton=Ref(skin),
                _emotionButton=Ref(emotion), _joystickMovement=Ref(joystick))
    return view.add(joystick, skin, emotion)


def quantity(name, pos, sprite):
    node, current, total = n_of_max(name, pos, sprite, anchor=(0.5, 0.5))
    node.comp("QuantityFromMaxTextView", _quantityText=Ref(current), _maxQuantityText=Ref(total))
    return node


def result_row(name, sprite, active=False):
    node = image(name, (0, 0), (300, 110), PANEL, "ui_panel")
    node.active = active
    icon = image("Icon", (-90, 0), (80, 80), WHITE, sprite)
    value = text("Value", (50, 0), (160, 70), "0", 50, wrapper=False, shadowed=True)
    fly = Node("FlyIn", (-90, 0), (10, 10))
    fly.comp("Platform.UI.UIParticleEffect", sprite=sprite, count=5, emissionInterval=0.05, travelTime=0.5)
    node.add(icon, value, fly)
    node.comp("ResultOnCompleteSessionView", _resultImage=Ref(icon), _resultText=Ref(value), _particle=Ref(fly),
              _progressCollectableItemTypeOnSpriteProvider=[
                  {"Type": 0, "Sprite": "icon_star"}, {"Type": 1, "Sprite": "icon_coin"},
                  {"Type": 2, "Sprite": "icon_chest"}])
    return node


def complete_session_window():
    card = image("MapCard", (-420, 40), (620, 700), PANEL, "ui_panel")
    icon = image("MapIcon", (0, 170), (520, 300), BLUE, "ui_panel")
    progress = image("ProgressCover", (0, 170), (520, 300), (0, 0, 0, 0.35))
    name = text("MapName", (0, 290), (520, 70), "Map", 52, wrapper=False, shadowed=True)
    progress_text = text("Progress", (0, 40), (300, 60), "0%", 44, wrapper=False, shadowed=True)
    best = text("BestTime", (0, -30), (300, 60), "00:00", 44, wrapper=False, shadowed=True)
    stars = quantity("Stars", (0, -120), "icon_star")
    checkpoints = quantity("CheckPoints", (0, -220), "icon_coin")
    chests = quantity("Chests", (0, -320), "icon_chest")
    lock = image("Lock", (200, 270), (70, 70), WHITE, "icon_lock")
    lock.active = False
    card.add(icon, progress, name, progress_text, best, stars, checkpoints, chests, lock)
    card.comp("MapView", _mapIcon=Ref(icon), _progressSliderImage=Ref(progress), _starQuantityTextView=Ref(stars),
              _chestQuantityTextView=Ref(chests), _checkPointQuantityTextView=Ref(checkpoints),
              _mapNameText=Ref(name), _currentProgressText=Ref(progress_text), _bestTimeText=Ref(best),
              _lockObject=Ref(lock))
    rows = Node("Rows", (380, 60), (700, 560))
    content = Node("Content", (0, 0), (700, 560))
    row_template = result_row("RowTemplate", "icon_star")
    bonus_template = result_row("BonusTemplate", "icon_coin")
    rows.add(content, row_template, bonus_template)
    rows.comp("ResultOnCompleteSessionViewer", _content=Ref(content), _itemTemplate=Ref(row_template),
              _bonusTemplate=Ref(bonus_template))
    coin_back = image("Coins", (380, 400), (360, 100), PANEL, "ui_panel")
    coin_icon = image("CoinIcon", (-120, 0), (80, 80), WHITE, "icon_coin")
    coin_text = text("CoinAmount", (40, 0), (220, 70), "0", 50)
    coin_back.add(coin_icon, coin_text)
    menu = button("MainMenuButton", (380, -380), (520, 120), None, GREEN)
    cont = text("ContinueText", (0, 0), (480, 90), "Tap to continue", 46, wrapper=False, shadowed=True)
    menu.add(cont)
    view = root("CompleteAscendoSessionRewardWindow", "CompleteAscendoSessionRewardWindow", (0.07, 0.1, 0.18, 1),
                ShouldBlockInput=True, _sendAnalytics=True, _analyticsPanelName="CompleteAscendoSessionRewardWindow",
                mapView=Ref(card), resultOnCompleteSessionViewer=Ref(rows), mainMenuButton=Ref(menu),
                coinIconTransform=Ref(coin_icon), _coinText=Ref(coin_text), _continueText=Ref(cont))
    return view.add(text("Title", (0, 460), (900, 100), "Map complete!", 80, wrapper=False, shadowed=True), card, rows,
                    coin_back, menu)


def complete_stage_overlay():
    body = panel("Panel", (900, 640))
    title = text("StageTitle", (0, 220), (800, 100), "Stage 1 complete!", 70, wrapper=False, shadowed=True)
    done = text("StageComplete", (0, 120), (800, 70), "Well done!", 46, wrapper=False, shadowed=True)
    rewards = text("RewardsCount", (60, 20), (200, 80), "0", 60)
    coins = currency_view("CoinView", (0, -80), 1, "icon_coin", "0", anchor=(0.5, 0.5))
    cont = button("ContinueButton", (200, -230), (360, 120), "Continue", GREEN)
    menu = button("MainMenuButton", (-200, -230), (360, 120), "Main menu", RED)
    body.add(title, done, image("RewardIcon", (-60, 20), (80, 80), WHITE, "icon_chest"), rewards, coins, cont, menu)
    view = root("CompleteStageOverlay", "CompleteStageOverlay", DIM, ShouldBlockInput=True, _sendAnalytics=True,
                _analyticsPanelName="CompleteStageOverlay", currencyView=Ref(coins), continueButton=Ref(cont),
                mainMenuButton=Ref(menu), _stageTitle=Ref(title), _rewardsCount=Ref(rewards),
                _stageCompleteText=Ref(done))
    return view.add(body)


def reward_slot(name, pos):
    node = image(name, pos, (200, 200), BLUE, "ui_panel")
    node.active = False
    views = []
    for type_name, amount_field, sprite in (("AmountRewardItem", "_currencyAmountText", "icon_coin"),
                                            ("StarRewardItem", "_starAmountText", "icon_star")):
        view = Node(type_name, (0, 0), (180, 180), active=False)
        icon = image("Icon", (0, 20), (110, 110), WHITE, sprite)
        amount = text("Amount", (0, -60), (160, 50), "", 40, wrapper=False, shadowed=True)
        view.add(icon, amount)
        view.comp(type_name, _backgroundImage=Ref(icon), _enabledSprite=sprite, _disabledSprite=sprite,
                  **{amount_field: Ref(amount)})
        views.append(view)
    node.add(*views)
    node.comp("RewardItem", _rectTransform=Ref(node), _rewardView=[Ref(v) for v in views])
    return node


def quest_overlay():
    background = Node("Background", stretch=True)
    background.comp("Platform.UI.Image", color=colour(DIM), raycastTarget=True)
    background.comp("Platform.UI.Button", targetGraphic=Ref(background))
    background.comp("ButtonOnFeel", _button=Ref(background), _animationScale={"x": 1, "y": 1, "z": 1})
    body = panel("Panel", (900, 700))
    description = text("Description", (0, 240), (800, 90), "Quest", 52)
    current = text("CurrentValue", (-60, 140), (120, 70), "0", 56)
    target = text("TargetValue", (60, 140), (120, 70), "0", 56)
    slots = [reward_slot("RewardSlot%d" % i, (-220 + 220 * i, -20)) for i in range(3)]
    close = button("CloseButton", (0, -240), (360, 120), "Close", BLUE)
    claim = button("ClaimButton", (0, -240), (360, 120), "Claim", GREEN, active=False)
    body.add(description, current, text("Slash", (0, 140), (40, 70), "/", 56, wrapper=False), target, *slots, close,
             claim)
    view = root("QuestOverlay", "QuestOverlay", ShouldBlockInput=True, _sendAnalytics=True,
                _analyticsPanelName="QuestOverlay", _rewardItems=[Ref(s) for s in slots], description=Ref(description),
                currentValue=Ref(current), targetValue=Ref(target), closeButton=Ref(close),
                closeBackgroundButton=Ref(background), claimButton=Ref(claim))
    return view.add(background, body)


def overlay_panel(name, view_type, size=(900, 600), dim=DIM, **fields):
    """A dimmed overlay with one panel in its middle; returns the view and the panel."""
    body = panel("Panel", size)
    view = root(name, view_type, dim, ShouldBlockInput=dim is not None, _sendAnalytics=True, _analyticsPanelName=name,
                **fields)
    view.add(body)
    return view, body


def ads_overlay():
    timer = text("Timer", (0, -40), (400, 120), "00:03", 96, wrapper=False, shadowed=True)
    view, body = overlay_panel("AdsOverlay", "AdsOverlay", (700, 420), _timer=Ref(timer))
    body.add(text("Title", (0, 110), (600, 80), "Ad break", 60, wrapper=False), timer)
    return view


def adv_booster_overlay():
    title = text("Title", (0, 220), (800, 90), "Booster", 64, wrapper=False, shadowed=True)
    description = text("Description", (0, -60), (800, 80), "", 40, wrapper=False, shadowed=True)
    icon = image("Icon", (0, 80), (180, 180), WHITE, "icon_star")
    ads = ads_button("AdsButton", (0, -200), (420, 120), "Get It!")
    close = image("CloseButton", (400, 250), (90, 90), RED, "ui_button", raycast=True)
    close.comp("Platform.UI.Button", targetGraphic=Ref(close))
    close.add(text("X", (0, 0), (60, 60), "X", 48, wrapper=False))
    view, body = overlay_panel("AdvBoosterOverlay", "AdvBoosterOverlay", (900, 640), _title=Ref(title),
                               _description=Ref(description), _icon=Ref(icon), _adsButton=Ref(ads),
                               _closeButton=Ref(close))
    body.add(title, icon, description, ads, close)
    return view


def booster_effect_window():
    node = image("Widget", (-200, 160), (300, 150), PANEL, "ui_panel", anchor=(1, 0.5))
    fill = image("TimerBackground", (0, 0), (300, 150), (0.94902, 0.760784, 0.188235, 0.35))
    icon = image("Icon", (-95, 10), (90, 90), WHITE, "icon_star")
    title = text("Title", (40, 40), (200, 50), "", 34, wrapper=False, shadowed=True)
    timer = text("Timer", (40, -20), (200, 70), "", 56, wrapper=False, shadowed=True)
    effect = image("BoosterEffect", (0, 0), (320, 170), (1, 1, 1, 0.15), "ui_panel")
    effect.active = False
    ads = ads_button("AdsButton", (0, -130), (300, 90), "Again")
    node.add(effect, fill, icon, title, timer, ads)
    view = root("BoosterEffectWindow", "BoosterEffectWindow", _analyticsPanelName="BoosterEffectWindow",
                _icon=Ref(icon), _adsButton=Ref(ads), _timerBackground=Ref(fill), _title=Ref(title), _timer=Ref(timer),
                _boosterEffect=Ref(effect))
    return view.add(node)


def boss_health_overlay():
    bar = image("HealthBar", (0, -120), (900, 60), PANEL, "ui_panel", anchor=(0.5, 1))
    fill = image("Fill", (0, 0), (880, 44), RED)
    bar.add(fill)
    bar.comp("Platform.UI.Slider")
    bar.comp("HealthSliderView", _slider=Ref(bar), _fillImage=Ref(fill))
    view = root("BossHealthOverlay", "BossHealthOverlay", _analyticsPanelName="BossHealthOverlay",
                _bossHealthSlider=Ref(bar))
    return view.add(bar)


def reveal_root(name, view_type, **fields):
    view = Node(name, stretch=True)
    view.comp("Platform.UI.CanvasGroup", alpha=0, blocksRaycasts=False)
    view.comp(view_type, _canvasGroup=Ref(view), _analyticsPanelName=name, **fields)
    return view


def checkpoint_progress_overlay():
    body = image("Panel", (0, -200), (700, 200), PANEL, "ui_panel", anchor=(0.5, 1))
    bar = image("ProgressBar", (0, -40), (560, 40), (0, 0, 0, 0.4))
    bar.comp("Platform.UI.Slider")
    status = text("Status", (0, 40), (560, 70), "00/00", 50, wrapper=False)
    emote = image("EmoteRewardIcon", (300, 0), (100, 100), WHITE, "icon_star")
    skin = image("SkinRewardIcon", (300, 0), (100, 100), WHITE, "icon_chest")
    emote.active = skin.active = False
    body.add(bar, status, emote, skin)
    view = reveal_root("CheckpointProgressOverlay", "CheckpointProgressOverlay", _progressBar=Ref(bar),
                       _statusText=Ref(status), _emoteRewardIcon=Ref(emote), _skinRewardIcon=Ref(skin))
    return view.add(body)


def interstitial_reward_overlay():
    body = image("Panel", (0, 0), (600, 300), PANEL, "ui_panel")
    icon = image("CurrencyIcon", (0, 30), (140, 140), WHITE, "icon_coin")
    body.add(icon, text("Label", (0, -100), (500, 70), "Thanks for watching!", 44, wrapper=False))
    view = reveal_root("InterstitialRewardOverlay", "InterstitialRewardOverlay", _currencyIcon=Ref(icon))
    return view.add(body)


def info_panel_root(name, view_type, info_children, **fields):
    view = Node(name, stretch=True)
    view.comp("Platform.UI.CanvasGroup", alpha=1, blocksRaycasts=False)
    info = image("InfoPanel", (0, -260), (700, 140), PANEL, "ui_panel", anchor=(0.5, 1))
    info.active = False
    info.add(*info_children)
    time = text("Time", (0, -150), (240, 100), "0", 80, anchor=(0.5, 1), wrapper=False, shadowed=True)
    view.comp(view_type, _canvasGroup=Ref(view), _analyticsPanelName=name, _infoPanel=Ref(info), _time=Ref(time),
              **fields)
    return view.add(info, time)


def color_run_overlay():
    colour_tile = image("Color", (-250, 0), (100, 100), GOLD)
    return info_panel_root("ColorRunOverlay", "ColorRunOverlay",
                           [colour_tile, text("Hint", (60, 0), (480, 70), "Stand on this colour!", 40, wrapper=False)],
                           _color=Ref(colour_tile))


def tsunami_overlay():
    info = text("InfoText", (0, 0), (640, 100), "", 40, wrapper=False)
    return info_panel_root("TsunamiOverlay", "TsunamiOverlay", [info], _infoText=Ref(info))


def ferris_wheel_overlay():
    throw = button("ThrowButton", (-200, 200), (220, 220), "Throw", RED, anchor=(1, 0))
    return root("FerrisWheelOverlay", "FerrisWheelOverlay", _analyticsPanelName="FerrisWheelOverlay",
                _throwButton=Ref(throw)).add(throw)


def free_fall_overlay():
    left = button("LeftButton", (200, 200), (220, 220), "<", BLUE, anchor=(0, 0))
    right = button("RightButton", (-200, 200), (220, 220), ">", BLUE, anchor=(1, 0))
    return root("FreeFallOverlay", "FreeFallOverlay", _analyticsPanelName="FreeFallOverlay", _leftButton=Ref(left),
                _rightButton=Ref(right)).add(left, right)


def roller_coaster_overlay():
    hold = image("AccelerationButton", (-220, 220), (240, 240), GREEN, "ui_button", raycast=True, anchor=(1, 0))
    hold.add(text("Label", (0, 0), (200, 80), "Faster", 44, wrapper=False))
    hold.comp("ButtonOnHold", _buttonTransform=Ref(hold), _buttonImages=[Ref(hold)])
    meter = image("Speedometer", (300, 140), (440, 60), PANEL, "ui_panel", anchor=(0, 0))
    start = Node("Start", (-200, 0), (10, 10))
    end = Node("End", (200, 0), (10, 10))
    pointer = image("Pointer", (-200, 0), (24, 90), GOLD, "ui_button")
    meter.add(start, end, pointer)
    meter.comp("RollerCoasterSpeedometer", _pointer=Ref(pointer), _startPoint=Ref(start), _endPoint=Ref(end),
               _minSpeed=5, _maxSpeed=35)
    return root("RollerCoasterOverlay", "RollerCoasterOverlay", _analyticsPanelName="RollerCoasterOverlay",
                _accelerationButton=Ref(hold), _speedometer=Ref(meter)).add(hold, meter)


def map_overview_overlay():
    skip = image("SkipButton", (-180, -100), (260, 110), BLUE, "ui_button", raycast=True, anchor=(1, 1))
    skip.comp("Platform.UI.Button", targetGraphic=Ref(skip))
    skip.add(text("Label", (0, 0), (220, 80), "Skip", 48, wrapper=False))
    return root("MapOverviewOverlay", "MapOverviewOverlay", _analyticsPanelName="MapOverviewOverlay",
                _skipButton=Ref(skip)).add(skip)


def skip_location_overlay():
    close = button("CloseButton", (-200, -200), (340, 120), "No thanks", BLUE)
    skip = button("SkipButton", (200, -200), (340, 120), "Skip", GREEN, icon=None)
    view, body = overlay_panel("SkipLocationOverlay", "SkipLocationOverlay", (900, 600), _closeBtn=Ref(close),
                               _skipBtn=Ref(skip))
    body.add(text("Title", (0, 180), (800, 90), "Too hard?", 64, wrapper=False, shadowed=True),
             text("Text", (0, 40), (800, 80), "Watch an ad to skip this stage", 40, wrapper=False), close, skip)
    return view


def tutorial_overlay():
    header = text("Header", (0, 230), (800, 90), "", 60, wrapper=False, shadowed=True)
    words = text("TutorialText", (0, -130), (800, 100), "", 40, wrapper=False, shadowed=True)
    picture = image("TutorialImage", (0, 50), (420, 240), WHITE, "ui_panel")
    close = button("CloseButton", (0, -240), (300, 100), "OK", GREEN)
    view, body = overlay_panel("TutorialOverlay", "TutorialOverlay", (900, 640), _header=Ref(header),
                               _tutorialText=Ref(words), _tutorialImage=Ref(picture), _closeButton=Ref(close))
    body.add(header, picture, words, close)
    view.components[-1]["fields"]["_content"] = Ref(body)
    return view


def fade_overlay():
    view = Node("FadeOverlay", stretch=True)
    view.comp("Platform.UI.Image", color=colour((0, 0, 0, 0)), raycastTarget=False)
    view.comp("FadeOverlay", _darkBackground=Ref(view), _analyticsPanelName="FadeOverlay")
    return view


# ---- the shops, the wheel, the league ladder and the starter choice -------------------------------

def shop_button(name, pos, size, label, col):
    """A ShopButton (sprite swap and shine); returns the node and its label."""
    node = image(name, pos, size, col, "ui_button", raycast=True)
    node.comp("Platform.UI.Button", targetGraphic=Ref(node))
    node.comp("Platform.UI.ShineEffect", duration=1.0, delay=1.5, loop=True)
    node.comp("ShopButton", _button=Ref(node), _backgroundButton=Ref(node), _enableBackground="ui_button",
              _disableBackground="ui_button_disabled", _shinyEffect=Ref(node))
    words = text("Label", (0, 0), (size[0] - 20, size[1] - 10), label, int(size[1] * 0.38), wrapper=False)
    if label:
        node.add(words)
    return node, words


def shop_card(name, size=(230, 270)):
    """The shop's card template (inactive); its background is the select button."""
    card = image(name, (0, 0), size, BLUE, "ui_panel", raycast=True)
    card.active = False
    icon = image("Icon", (0, 15), (160, 160), WHITE, "icon_star")
    border = image("Border", (0, 0), size, (1, 1, 1, 0.25), "ui_panel")
    lock = image("Lock", (70, -95), (56, 56), WHITE, "icon_lock")
    glow = image("SelectedGlow", (0, 0), (size[0] + 16, size[1] + 16), (1, 1, 1, 0.35), "ui_panel")
    glow.active = False
    card.add(glow, icon, border, lock)
    card.comp("Platform.UI.Button", targetGraphic=Ref(card))
    card.comp("ShopItemView", _background=Ref(card), _icon=Ref(icon), _border=Ref(border), _lockOverlay=Ref(lock),
              _selectSkin=Ref(card), _disableBackground="ui_button_disabled", _defaultBackground="ui_panel",
              _selectedGlow=Ref(glow), _cashBackgroundSprite="ui_button")
    return card


def card_list(name, pos, size, template, cell):
    """A ShopViewer-like list: a grid content holding the cards made from `template`."""
    node = image(name, pos, size, PANEL, "ui_panel")
    content = Node("Content", (0, 0), (size[0] - 40, size[1] - 40))
    content.comp("Platform.UI.GridLayoutGroup", cellSize={"x": cell[0], "y": cell[1]}, spacing={"x": 20, "y": 20})
    node.add(content, template)
    return node, content


def skins_shop_window():
    title = text("Title", (0, -70), (600, 100), "Skins", 70, anchor=(0.5, 1), wrapper=False)
    close = button("CloseButton", (110, -80), (150, 110), "Back", RED, anchor=(0, 1))
    coins = currency_view("Coins", (-210, -70), 1, "icon_coin", "0")
    stars = currency_view("Stars", (-560, -70), 2, "icon_star", "0")
    preview = image("Preview", (-520, 20), (620, 700), (0.09, 0.13, 0.22, 0.9), "ui_panel", raycast=True)
    preview.comp("CharacterRotationInput", _rotationSpeed=0.5)
    name_text = text("SkinName", (0, -90), (560, 70), "", 52, wrapper=False, shadowed=True)
    rarity = text("Rarity", (0, -160), (400, 56), "", 40, wrapper=False, shadowed=True)
    rarity_icon = image("RarityIcon", (-230, -160), (56, 56), GOLD, "icon_star")
    data = Node("SkinData", (-520, -330), (620, 200))
    data.add(name_text, rarity, rarity_icon)
    data.comp("SkinDataView", _nameSkin=Ref(name_text), _skinTypeName=Ref(rarity), _skinTypeIcon=Ref(rarity_icon))
    equip, _ = shop_button("EquipButton", (-680, -440), (300, 110), "Equip", GREEN)
    buy, _ = shop_button("BuyButton", (-360, -440), (300, 110), None, GOLD)
    price = Node("Price", (0, 0), (260, 90))
    price.comp("Platform.UI.HorizontalLayoutGroup", spacing=10, childForceExpandWidth=False,
                              childForceExpandHeight=False, childControlWidth=False, childControlHeight=False)
    cost = text("Cost", (0, 0), (150, 80), "", 48, wrapper=False)
    currency_icon = image("CurrencyIcon", (0, 0), (70, 70), WHITE, "icon_coin")
    price.add(cost, currency_icon)
    buy.add(price)
    template = shop_card("CardTemplate")
    cards, content = card_list("Cards", (380, -40), (1040, 840), template, (230, 270))
    cards.comp("ShopViewer", _itemTemplate=Ref(template), _content=Ref(content))
    view = root("SkinsShopWindow", "SkinsShopWindow", (0.086, 0.196, 0.31, 1), ShouldBlockInput=False,
                _sendAnalytics=True, _analyticsPanelName="SkinsShopWindow", _title=Ref(title),
                _shopViewer=Ref(cards), _closeButton=Ref(close), _buyButton=Ref(buy),
                _equipButton=Ref(equip), _costText=Ref(cost),
                _currencyIcon=Ref(currency_icon), _skinDataView=Ref(data),
                _characterRotationInput=Ref(preview),
                _currencyIconConfig={"_currencyIconProviders": [{"_currencyType": 1, "_sprite": "icon_coin"},
                                                                {"_currencyType": 2, "_sprite": "icon_star"}]},
                _rewardSourceIconConfig={"path": "Configs/Rewards/RewardSourceIconConfig"},
                _currencyViews=[Ref(coins), Ref(stars)],
                _horizontalLayoutGroup=Ref(price), _alternativeCurrencyName="Found in",
                _offerCurrencyName="Open bundle", _sceneSourceText="GET IT HERE")
    return view.add(title, close, coins, stars, preview, data, equip, buy, cards)


def reward_views(size):
    """One typed view per reward kind a slot can show (inactive templates), each with a collected mark."""
    views = []
    for type_name, amount_field, sprite in (("AmountRewardItem", "_currencyAmountText", "icon_coin"),
                                            ("StarRewardItem", "_starAmountText", "icon_star"),
                                            ("TicketRewardItem", "_currencyAmountText", "icon_ticket"),
                                            ("ChestRewardItem", None, "icon_chest"),
                                            ("SkinRewardView", None, "icon_star"),
                                            ("EmotionRewardView", None, "icon_star")):
        view = Node(type_name, (0, 0), size, active=False)
        icon = image("Icon", (0, 20), (size[0] * 0.55, size[0] * 0.55), WHITE, sprite)
        mark = image("Collected", (size[0] / 2 - 30, size[1] / 2 - 30), (48, 48), GREEN, "ui_button")
        mark.active = False
        view.add(icon, mark)
        fields = {"_collectedMark": Ref(mark)}
        if type_name.endswith("RewardItem"):
            fields.update(_backgroundImage=Ref(icon), _enabledSprite=sprite, _disabledSprite=sprite)
        if amount_field:
            amount = text("Amount", (0, -size[1] / 2 + 40), (size[0] - 20, 50), "", 40, wrapper=False, shadowed=True)
            view.add(amount)
            fields[amount_field] = Ref(amount)
        view.comp(type_name, **fields)
        views.append(view)
    return views


def wheel_cell(name, size=(260, 300)):
    cell = image(name, (0, 0), size, BLUE, "ui_panel")
    cell.active = False
    slot = Node("RewardItem", (0, 0), (size[0] - 20, size[1] - 20))
    views = reward_views((size[0] - 20, size[1] - 20))
    slot.add(*views)
    slot.comp("RewardItem", _rectTransform=Ref(slot), _rewardView=[Ref(v) for v in views])
    arrow = image("Arrow", (0, size[1] / 2 + 10), (40, 30), GOLD, "ui_button")
    arrow.active = False
    cell.add(slot, arrow)
    cell.comp("Platform.UI.UIParticleEffect", sprite="icon_star", count=6, travelTime=0.3)
    cell.comp("WheelOfFortuneRewardElement", _backgroundImage=Ref(cell), _evenSprite="ui_panel", _oddSprite="ui_panel",
              _bestSprite="ui_button", _chestSprite="ui_button", _rewardItem=Ref(slot), _arrow=Ref(arrow),
              _clearParticle=Ref(cell))
    return cell


def wheel_of_fortune_window():
    title = text("Title", (0, -80), (900, 110), "Wheel of fortune", 72, anchor=(0.5, 1), wrapper=False, shadowed=True)
    back = button("BackButton", (110, -80), (150, 110), "Back", RED, anchor=(0, 1))
    coins = currency_view("Coins", (-210, -70), 1, "icon_coin", "0")
    strip = image("Strip", (0, 60), (1700, 340), PANEL, "ui_panel")
    content = Node("Content", (0, 0), (1700, 320))
    strip.add(content)
    strip.comp("Platform.UI.HorizontalSnapList", content=Ref(content), wrapAround=True, snapSpeed=10)
    pointer = Node("Pointer", (0, 270), (200, 120))
    left = image("FlapperLeft", (-30, 0), (40, 110), GOLD, "ui_button")
    right = image("FlapperRight", (30, 0), (40, 110), GOLD, "ui_button")
    pointer.add(left, right)
    roll = button("RollButton", (0, -300), (460, 130), "Spin", GREEN)
    ads = ads_button("AdsSpinButton", (0, -300), (460, 130), "Spin")
    tickets_text = text("Tickets", (40, 0), (160, 70), "0/1", 50)
    tickets = image("TicketsView", (-380, -300), (260, 100), PANEL, "ui_panel")
    tickets.add(image("Icon", (-80, 0), (70, 70), WHITE, "icon_ticket"), tickets_text)
    tickets.comp("ChallengeTicketsView", _amountText=Ref(tickets_text))
    timer_text = text("Timer", (0, 0), (300, 70), "", 44)
    timer = Node("TicketsTimer", (-380, -390), (320, 80))
    timer.add(timer_text)
    timer.comp("ChallengeTicketsTimerView", _timerText=Ref(timer_text))
    cell = wheel_cell("CellTemplate")
    view = root("WheelOfFortuneWindow", "WheelOfFortuneWindow", (0.086, 0.196, 0.31, 1), ShouldBlockInput=False,
                _sendAnalytics=True, _analyticsPanelName="WheelOfFortuneWindow", _flapperTransform=Ref(left),
                _flapperTransform1=Ref(right), _rollTheWheelButton=Ref(roll), _toMainMenuButton=Ref(back),
                _spinOnAdsMenuButton=Ref(ads), _rewardElementsTemplate=Ref(cell), _slot=Ref(strip),
                _currencyView=Ref(coins), _challengeTicketsView=Ref(tickets), _challengeTicketsTimerView=Ref(timer),
                _spinDuration=5.0, _countSpin=3, durationShake=0.1,
                _spinCurve=[{"time": 0, "value": 0, "inTangent": 0, "outTangent": 2.2},
                            {"time": 1, "value": 1, "inTangent": 0, "outTangent": 0}],
                WheelOfFortuneRewards={"path": "Configs/WheelOfFortune/WheelOfFortuneRewards"})
    return view.add(title, back, coins, strip, pointer, roll, ads, tickets, timer, cell)


def ignored(node):
    node.comp("Platform.UI.LayoutElement", ignoreLayout=True)
    return node


def row_layout(node, spacing=0):
    node.comp("Platform.UI.HorizontalLayoutGroup", spacing=spacing, childForceExpandWidth=False,
              childForceExpandHeight=False, childControlWidth=False, childControlHeight=False)
    node.comp("Platform.UI.ContentSizeFitter", horizontalFit="PreferredSize")
    return node


def league_row(name):
    """A ladder row: the league icon, then the milestone slots the row's viewer adds after it."""
    row = row_layout(Node(name, (0, 0), (200, 420)))
    row.active = False
    background = ignored(image("Background", (0, 0), (200, 420), (1, 1, 1, 0.08), "ui_panel"))
    background.stretch = True
    pattern = image("Pattern", (0, 0), (100, 100), (1, 1, 1, 0.05), "ui_panel")
    pattern.stretch = True
    background.add(pattern)
    background.comp("MovementBackground", _backgroundImage=Ref(background), _patternImage=Ref(pattern))
    line = ignored(image("Line", (-10, 0), (20, 12), GOLD, "ui_panel", anchor=(0, 0.5)))
    icon = image("LeagueIcon", (0, 0), (200, 200), WHITE, "icon_star")
    league_name = text("Name", (0, -130), (200, 50), "", 36, wrapper=False, shadowed=True)
    progress = text("Progress", (0, -175), (200, 40), "", 28, wrapper=False, shadowed=True)
    opening = text("OpenPoints", (0, 130), (200, 50), "", 36, wrapper=False, shadowed=True)
    data = Node("LeagueData", (0, 0), (200, 200))
    data.add(league_name, progress)
    data.comp("LeagueDataView", _leagueIcon=Ref(icon), _leagueName=Ref(league_name), _playerProgress=Ref(progress))
    icon.add(data, opening)
    slot = Node("SlotTemplate", (0, 0), (180, 240), active=False)
    views = reward_views((160, 200))
    value = text("Value", (0, -100), (160, 40), "", 32)
    slot.add(*views, value)
    slot.comp("RewardItem", _rectTransform=Ref(slot), _rewardView=[Ref(v) for v in views], _valueTextForCollect=Ref(value))
    slots = Node("Slots", (0, 0), (10, 10), active=True)
    ignored(slots)
    slots.comp("RewardItemsViewerUIItemViewer", _itemTemplate=Ref(slot), _content=Ref(row))
    row.add(background, line, icon, slots, slot)
    row.comp("LeagueView", _background=Ref(background), _rewardItemsViewer=Ref(slots), _leagueDataView=Ref(data),
             _leagueIcon=Ref(icon), _openleagueText=Ref(opening), _leagueLine=Ref(line))
    return row


def league_reward_window():
    title = text("Title", (0, -70), (700, 100), "League rewards", 70, anchor=(0.5, 1), wrapper=False, shadowed=True)
    close = button("CloseButton", (110, -80), (150, 110), "Back", RED, anchor=(0, 1))
    header_icon = image("LeagueIcon", (-300, 0), (120, 120), WHITE, "icon_star")
    header_name = text("LeagueName", (40, 25), (500, 60), "", 48, wrapper=False, shadowed=True)
    header_progress = text("Progress", (40, -30), (500, 50), "", 36, wrapper=False, shadowed=True)
    header = image("Header", (0, 300), (760, 150), PANEL, "ui_panel")
    header.add(header_icon, header_name, header_progress)
    header.comp("LeagueDataView", _leagueIcon=Ref(header_icon), _leagueName=Ref(header_name),
                _playerProgress=Ref(header_progress))
    strip = image("Strip", (0, -60), (1800, 460), PANEL, "ui_panel", raycast=True)
    content = row_layout(Node("Content", (0, 0), (10, 440), anchor=(0, 0.5)))
    content.pivot = (0, 0.5)
    bar = ignored(image("Bar", (0, -200), (10, 16), (1, 1, 1, 0.2), "ui_panel", anchor=(0, 0.5)))
    bar.pivot = (0, 0.5)
    fill = ignored(image("Fill", (0, -200), (0, 16), GREEN, "ui_panel", anchor=(0, 0.5)))
    fill.pivot = (0, 0.5)
    row = league_row("RowTemplate")
    content.add(bar, fill, row)
    strip.add(content)
    strip.comp("Platform.UI.ScrollRect", content=Ref(content), horizontal=True, vertical=False, inertia=True)
    rows = Node("Rows", (0, 0), (10, 10))
    rows.comp("LeagueViewer", _itemTemplate=Ref(row), _content=Ref(content), _scrollRect=Ref(strip))
    scroll = image("ScrollButton", (-110, 80), (120, 120), BLUE, "ui_button", raycast=True, anchor=(1, 0))
    scroll_icon = image("Icon", (0, 0), (72, 72), WHITE, "icon_star")
    scroll.add(scroll_icon)
    scroll.comp("Platform.UI.Button", targetGraphic=Ref(scroll))
    scroll.comp("ScrollButton", _button=Ref(scroll), _icon=Ref(scroll_icon), _scrollOnEnd="icon_star",
                _scrollOnStart="icon_star")
    emitter = Node("Particles", (0, 300), (10, 10))
    emitter.comp("Platform.UI.UIParticleEffect", sprite="icon_star", attractor=Ref(fill), count=12,
                 emissionInterval=0.05, travelTime=0.8)
    view = root("LeagueRewardWindow", "LeagueRewardWindow", (0.086, 0.196, 0.31, 1), ShouldBlockInput=False,
                _sendAnalytics=True, _analyticsPanelName="LeagueRewardWindow", leagueViewer=Ref(rows),
                leagueDataView=Ref(header), closeButton=Ref(close), scrollRect=Ref(strip), scrollButton=Ref(scroll),
                fillImage=Ref(fill), particle=Ref(emitter), sliderRectTransform=Ref(bar))
    return view.add(title, close, header, strip, rows, scroll, emitter)


def skin_choice_overlay():
    title = text("Title", (0, -110), (1200, 110), "Choose your climber", 72, anchor=(0.5, 1), wrapper=False,
                 shadowed=True)
    template = shop_card("CardTemplate", (300, 360))
    # Exactly as wide as three cards and their gaps, so the row is centred.
    cards = Node("Cards", (0, 0), (1020, 360))
    cards.comp("Platform.UI.HorizontalLayoutGroup", spacing=60, childForceExpandWidth=False,
               childForceExpandHeight=False, childControlWidth=False, childControlHeight=False)
    holder = Node("CardList", (0, -20), (1200, 400))
    holder.add(cards, template)
    holder.comp("ShopViewer", _itemTemplate=Ref(template), _content=Ref(cards))
    hand = image("Hand", (0, -160), (120, 120), WHITE, "ui_button")
    view = root("SkinChoiceOverlay", "SkinChoiceOverlay", None, ShouldBlockInput=False, _sendAnalytics=False,
                _analyticsPanelName="SkinChoiceOverlay", TutorialHandRectTransform=Ref(hand), _viewer=Ref(holder),
                _characterSkins=[{"path": "Configs/Skins/Climber"}, {"path": "Configs/Skins/Frost"},
                                 {"path": "Configs/Skins/Moss"}],
                _animationDuration=0.6, _delayBetweenCardsAppearance=0.3, _easeType="OutBack",
                _rotation={"x": 0, "y": 145, "z": 0}, _initScale={"x": 0.75, "y": 0.75, "z": 0.75})
    return view.add(title, holder, hand)


# ---- the offer popups and the developer panels ------------------------------------------------------

def offer_slot(name, pos):
    slot = Node(name, pos, (240, 280), active=False)
    views = reward_views((240, 280))
    slot.add(image("Back", (0, 0), (240, 280), (1, 1, 1, 0.1), "ui_panel"), *views)
    slot.comp("RewardItem", _rectTransform=Ref(slot), _rewardView=[Ref(v) for v in views])
    return slot


def offer_overlay(name, view_type, title_words, extra=None, **fields):
    """A dimmed popup: title, countdown, reward slots, price block with its badge, take and close."""
    body = panel("Panel", (1200, 820), (0.168627, 0.121569, 0.329412, 0.96))
    title = text("Title", (0, 330), (1000, 100), title_words, 68, wrapper=False, shadowed=True)
    timer_text = text("Timer", (0, 0), (420, 60), "", 40, wrapper=False)
    timer = image("OfferTimer", (0, 250), (460, 70), PANEL, "ui_panel")
    timer.add(timer_text)
    timer.comp("OfferTimer", _timerText=Ref(timer_text), _description="Ends in")
    slots = [offer_slot("Slot%d" % i, (-280 + 280 * i, 40)) for i in range(3)]
    badge_text = text("Label", (0, 0), (160, 70), "", 44, wrapper=False)
    badge = image("Discount", (180, 0), (170, 80), RED, "ui_button")
    badge.add(badge_text)
    badge.comp("DiscountLabelView", _discountLabel=Ref(badge_text))
    price = Node("Price", (0, -190), (600, 90))
    price.add(text("Cost", (-60, 0), (300, 80), "Best deal", 48, wrapper=False), badge)
    price.comp("OfferPriceView", _discountLabelView=Ref(badge))
    buy = button("BuyButton", (0, -310), (460, 120), "Take", GREEN)
    close = button("CloseButton", (540, 350), (100, 100), "X", RED)
    body.add(title, timer, *slots, price, buy, close)
    if extra:
        body.add(*extra)
    view = root(name, view_type, DIM, ShouldBlockInput=True, _sendAnalytics=True, _analyticsPanelName=name,
                _title=Ref(title), _offerTimer=Ref(timer), _buyButton=Ref(buy), _closeButton=Ref(close),
                _priceView=Ref(price), _rewardItems=[Ref(slot) for slot in slots], **fields)
    return view.add(body)


def no_ads_offer_overlay():
    return offer_overlay("NoAdsOfferOverlay", "NoAdsOfferOverlay", "No ads")


def skin_and_currency_offer_overlay():
    return offer_overlay("SkinAndCurrencyOfferOverlay", "SkinAndAnyOfferOverlay", "Skin bundle")


def one_skin_offer_overlay():
    amount = text("CurrencyAmount", (60, 0), (200, 70), "0", 52)
    block = image("Currency", (-380, -190), (300, 90), PANEL, "ui_panel")
    block.add(image("Icon", (-90, 0), (70, 70), WHITE, "icon_coin"), amount)
    return offer_overlay("OneSkinOfferOverlay", "OneSkinOfferOverlay", "One skin", [block],
                         _currencyAmount=Ref(amount))


def meme_pack_offer_overlay():
    content = image("PackContent", (0, 40), (820, 300), (0.94902, 0.760784, 0.188235, 0.35), "ui_panel")
    content.add(text("Words", (0, 0), (780, 80), "Island pack", 56, wrapper=False))
    content.active = False
    return offer_overlay("MemePackOfferOverlay", "IslandOfferOverlay", "Island pack", [content],
                         _offerContentTemplate=Ref(content))


def offer_skin_soft_value_overlay():
    body = panel("Panel", (1000, 760), (0.168627, 0.121569, 0.329412, 0.96))
    preview = image("Preview", (0, 90), (520, 420), (0.09, 0.13, 0.22, 0.9), "ui_panel", raycast=True)
    preview.comp("CharacterRotationInput", _rotationSpeed=0.5)
    name_text = text("SkinName", (0, 330), (800, 80), "Skin", 60, wrapper=False)
    type_text = text("SkinType", (0, 260), (600, 60), "Common", 40, wrapper=False)
    buy, _ = shop_button("BuyButton", (0, -280), (420, 120), None, GOLD)
    cost = text("Price", (-40, 0), (200, 80), "0", 52, wrapper=False)
    icon = image("CurrencyIcon", (100, 0), (70, 70), WHITE, "icon_coin")
    buy.add(cost, icon)
    close = Node("CloseButton", (450, 330), (100, 100))
    close.comp("Platform.UI.Image", color=colour(RED), raycastTarget=True, sprite="ui_button")
    close.comp("Platform.UI.Button", targetGraphic=Ref(close))
    close.add(text("Label", (0, 0), (80, 80), "X", 48, wrapper=False))
    body.add(name_text, type_text, preview, buy, close)
    holes = Node("Highlights", stretch=True)
    hole = image("HighlightTemplate", (0, 0), (100, 100), (1, 1, 1, 0.25), "ui_panel")
    hole.active = False
    holes.add(hole)
    view = root("OfferSkinSoftValueOverlay", "OfferSkinSoftValueOverlay", DIM, ShouldBlockInput=True,
                _sendAnalytics=True, _analyticsPanelName="OfferSkinSoftValueOverlay",
                UnmaskSelectorTemplate=Ref(hole), UnmaskSelectorsContainer=Ref(holes),
                CharacterRotationInput=Ref(preview), SkinName=Ref(name_text), SkinType=Ref(type_text),
                Price=Ref(cost), BuyButton=Ref(buy), CloseButton=Ref(close), CurrencyIcon=Ref(icon),
                CurrencyIconConfig={"_currencyIconProviders": [{"_currencyType": 1, "_sprite": "icon_coin"},
                                                                {"_currencyType": 2, "_sprite": "icon_star"}]})
    return view.add(holes, body)


def game_cheat_panel():
    body = panel("Panel", (1000, 700))
    title = text("Title", (0, 280), (800, 80), "Teleport to level", 56, wrapper=False)
    close = button("CloseButton", (430, 280), (100, 100), "X", RED)
    grid = Node("Levels", (0, -40), (900, 500))
    grid.comp("Platform.UI.GridLayoutGroup", cellSize={"x": 150, "y": 110}, spacing={"x": 20, "y": 20})
    item = image("LevelButtonTemplate", (0, 0), (150, 110), BLUE, "ui_button", raycast=True)
    item.active = False
    index = text("Index", (0, 0), (120, 90), "0", 52, wrapper=False)
    item.add(index)
    item.comp("Platform.UI.Button", targetGraphic=Ref(item))
    item.comp("CheatPanelLevelButtonItem", _selectButton=Ref(item), _index=Ref(index), _background=Ref(item),
              _defaultColor=colour(BLUE), _selectedColor=colour(GREEN))
    body.add(title, close, grid, item)
    view = root("GameCheatPanel", "GameCheatPanelOverlay", DIM, ShouldBlockInput=True, _sendAnalytics=False,
                _analyticsPanelName="GameCheatPanel", _closeButton=Ref(close), _levelButtonTemplate=Ref(item),
                _levelButtonParent=Ref(grid))
    return view.add(body)


def meta_cheat_panel():
    body = panel("Panel", (900, 820))
    title = text("Title", (0, 330), (800, 80), "Developer", 56, wrapper=False)
    close = button("CloseButton", (380, 330), (100, 100), "X", RED)
    coins = button("CoinsButton", (0, 190), (560, 110), "+1 000 000 coins", GOLD)
    stars = button("StarsButton", (0, 60), (560, 110), "+1000 stars", GOLD)
    skins = button("SkinsButton", (0, -70), (560, 110), "Open all skins", BLUE)
    debugger = button("AdsDebuggerButton", (0, -200), (560, 110), "Ads debugger", BLUE)
    no_ads = toggle("NoAdsToggle", (140, -320))
    body.add(title, close, coins, stars, skins, debugger,
             text("NoAdsLabel", (-160, -320), (300, 70), "No ads", 48, wrapper=False), no_ads)
    view = root("MetaCheatPanel", "MetaCheatPanelOverlay", DIM, ShouldBlockInput=True, _sendAnalytics=False,
                _analyticsPanelName="MetaCheatPanel", _OpenAdsDebuggerButton=Ref(debugger),
                _openAllCharacterSkinsButton=Ref(skins), _getCoinButton=Ref(coins), _getStartButton=Ref(stars),
                _closeButton=Ref(close), _noAdsToggle=Ref(no_ads))
    return view.add(body)


# ---- the lava mini-game --------------------------------------------------------------------------

def lava_game_window():
    pause = button("PauseButton", (90, -90), (120, 120), "II", BLUE, anchor=(0, 1))
    level = text("LevelText", (0, -50), (400, 80), "Level 1", 56, anchor=(0.5, 1), wrapper=False, shadowed=True)
    info = image("InfoPanel", (0, -190), (760, 170), PANEL, "ui_panel", anchor=(0.5, 1))
    message = text("MessageText", (0, 35), (720, 70), "", 40, wrapper=False, shadowed=True)
    time = text("TimeText", (0, -40), (240, 80), "", 70, wrapper=False, shadowed=True)
    info.add(message, time)
    coins = currency_view("CoinView", (-200, -70), 1, "icon_coin", "0")
    joystick = floating_joystick()
    joystick.active = False
    view = root("LavaGameWindow", "LavaGameWindow", ShouldBlockInput=False, _sendAnalytics=False,
                _analyticsPanelName="LavaGameWindow", _pauseButton=Ref(pause), _infoPanel=Ref(info),
                _messageText=Ref(message), _timeText=Ref(time), _levelText=Ref(level), _joystick=Ref(joystick),
                _coinCurrencyView=Ref(coins))
    return view.add(joystick, level, info, pause, coins)


def lava_game_victory_overlay():
    title = text("Title", (0, 230), (800, 100), "You survived!", 70, wrapper=False, shadowed=True)
    coin_icon = image("RewardIcon", (-90, 90), (100, 100), WHITE, "icon_coin")
    reward = text("RewardText", (60, 90), (260, 90), "+ 0", 64)
    collected = text("AdCollected", (0, 0), (600, 60), "Doubled!", 44, wrapper=False, shadowed=True)
    collected.active = False
    ads = ads_button("WatchAdButton", (0, -90), (460, 120), "x2 coins")
    video = ads.children[0]
    exit_button = button("ExitButton", (-200, -230), (340, 120), "Main menu", RED)
    next_button = button("NextButton", (200, -230), (340, 120), "Next level", GREEN)
    coins = currency_view("CoinView", (-200, -70), 1, "icon_coin", "0")
    view, body = overlay_panel("LavaGameVictoryOverlay", "LavaGameVictoryOverlay", (900, 640),
                               _coinCurrencyView=Ref(coins), _exitButton=Ref(exit_button),
                               _nextButton=Ref(next_button), _watchAdButton=Ref(ads), _rewardText=Ref(reward),
                               _adCollected=Ref(collected), _videoAdIcon=Ref(video))
    body.add(title, coin_icon, reward, collected, ads, exit_button, next_button)
    return view.add(coins)


def lava_game_defeat_overlay():
    title = text("Title", (0, 180), (800, 100), "Burnt!", 70, wrapper=False, shadowed=True)
    restart = button("RestartButton", (200, -150), (340, 120), "Try again", GREEN)
    exit_button = button("ExitButton", (-200, -150), (340, 120), "Main menu", RED)
    view, body = overlay_panel("LavaGameDefeatOverlay", "LavaGameDefeatOverlay", (900, 520),
                               _restartButton=Ref(restart), _exitButton=Ref(exit_button))
    body.add(title, restart, exit_button)
    return view


# ---- the garden ----------------------------------------------------------------------------------

def garden_hud_panel():
    pause = button("PauseButton", (90, -90), (120, 120), "II", BLUE, anchor=(0, 1))
    coins = image("Coins", (-200, -70), (330, 96), PANEL, "ui_panel", anchor=(1, 1))
    coins_icon = image("CoinsIcon", (-120, 0), (80, 80), WHITE, "icon_coin")
    coins_text = text("CoinsText", (40, 0), (200, 70), "0", 50, wrapper=False)
    coins.add(coins_icon, coins_text)
    teleports = Node("Teleports", (120, 0), (200, 560), (0, 0.5))
    common = button("GardenCommonTeleportButton", (0, 190), (180, 160), "Common", GREEN)
    rare = button("GardenRareTeleportButton", (0, 0), (180, 160), "Rare", BLUE)
    epic = button("GardenEpicTeleportButton", (0, -190), (180, 160), "Epic", GOLD)
    teleports.add(common, rare, epic)
    skins = button("SkinButton", (-120, 100), (180, 160), "Skins", BLUE, anchor=(1, 0.5))
    emotions = button("EmotionButton", (-120, -90), (180, 160), "Dance", BLUE, anchor=(1, 0.5))
    joystick = floating_joystick()
    view = root("GardenHUDPanel", "Torvel.MiniGame.Garden.GardenHUDPanel", CoinsText=Ref(coins_text),
                CoinsIcon=Ref(coins_icon), GardenCommonTeleportButton=Ref(common), GardenRareTeleportButton=Ref(rare),
                GardenEpicTeleportButton=Ref(epic), SkinButton=Ref(skins), EmotionButton=Ref(emotions),
                PauseButton=Ref(pause), JoystickMovement=Ref(joystick))
    return view.add(joystick, teleports, skins, emotions, coins, pause)


def garden_particles_panel():
    emitter = Node("CoinsAttractorParticle", (0, 0), (80, 80))
    emitter.comp("Platform.UI.UIParticleEffect", sprite="icon_coin", count=10, emissionInterval=0.05, travelTime=0.8)
    view = root("GardenParticlesPanel", "Torvel.MiniGame.Garden.GardenParticlesPanel",
                CoinsAttractorParticle=Ref(emitter))
    return view.add(emitter)


SCREENS = {
    "Window/GameWindowAscendo": game_window_ascendo,
    "Overlay/PauseOverlay": pause_overlay,
    "Window/SandboxUI": sandbox_ui,
    "Window/CompleteAscendoSessionRewardWindow": complete_session_window,
    "Overlay/CompleteStageOverlay": complete_stage_overlay,
    "Overlay/QuestOverlay": quest_overlay,
    "Overlay/AdsOverlay": ads_overlay,
    "Overlay/AdvBoosterOverlay": adv_booster_overlay,
    "Overlay/BoosterEffectWindow": booster_effect_window,
    "Overlay/BossHealthOverlay": boss_health_overlay,
    "Overlay/CheckpointProgressOverlay": checkpoint_progress_overlay,
    "Overlay/InterstitialRewardOverlay": interstitial_reward_overlay,
    "Overlay/ColorRunOverlay": color_run_overlay,
    "Overlay/TsunamiOverlay": tsunami_overlay,
    "Overlay/FerrisWheelOverlay": ferris_wheel_overlay,
    "Overlay/FreeFallOverlay": free_fall_overlay,
    "Overlay/RollerCoasterOverlay": roller_coaster_overlay,
    "Overlay/MapOverviewOverlayController": map_overview_overlay,
    "Overlay/SkipLocationOverlay": skip_location_overlay,
    "Overlay/TutorialOverlay": tutorial_overlay,
    "Overlay/FadeOverlay": fade_overlay,
    "Window/SkinsShopWindow": skins_shop_window,
    "Window/WheelOfFortuneWindow": wheel_of_fortune_window,
    "Window/LeagueRewardWindow": league_reward_window,
    "Overlay/SkinChoiceOverlay": skin_choice_overlay,
    "Overlay/NoAdsOfferOverlay": no_ads_offer_overlay,
    "Overlay/MemePackOfferOverlay": meme_pack_offer_overlay,
    "Overlay/SkinAndCurrencyOfferOverlay": skin_and_currency_offer_overlay,
    "Overlay/OneSkinOfferOverlay": one_skin_offer_overlay,
    "Overlay/OfferSkinSoftValueOverlay": offer_skin_soft_value_overlay,
    "Overlay/GameCheatPanel": game_cheat_panel,
    "Overlay/MetaCheatPanel": meta_cheat_panel,
    "Window/LavaGameWindow": lava_game_window,
    "Overlay/LavaGameVictoryOverlay": lava_game_victory_overlay,
    "Overlay/LavaGameDefeatOverlay": lava_game_defeat_overlay,
    "Overlays/GardenHUDPanel": garden_hud_panel,
    "Overlays/GardenParticlesPanel": garden_particles_panel,
}


# ---- writing ------------------------------------------------------------------------------------

def number_nodes(node, counter):
    node.id = counter[0]
    counter[0] += 1
    for component in node.components:
        component["id"] = counter[0]
        counter[0] += 1
    for child in node.children:
        number_nodes(child, counter)


def resolve(value):
    if isinstance(value, Ref):
        return {"ref": value.target.id}
    if isinstance(value, list):
        return [resolve(v) for v in value]
    if isinstance(value, dict):
        return {k: resolve(v) for k, v in value.items()}
    return value


def to_json(node):
    fields = ({"anchorMin": {"x": 0, "y": 0}, "anchorMax": {"x": 1, "y": 1}, "sizeDelta": {"x": 0, "y": 0}}
              if node.stretch else
              {"anchorMin": {"x": node.anchor[0], "y": node.anchor[1]},
               "anchorMax": {"x": node.anchor[0], "y": node.anchor[1]},
               "anchoredPosition": {"x": node.pos[0], "y": node.pos[1]},
               "sizeDelta": {"x": node.size[0], "y": node.size[1]}})
    if getattr(node, "pivot", None):
        fields["pivot"] = {"x": node.pivot[0], "y": node.pivot[1]}
    out = {"id": node.id, "name": node.name, "transform": {"type": "Platform.UI.RectTransform", "fields": fields}}
    if not node.active:
        out["active"] = False
    out["components"] = [{"type": c["type"], "id": c["id"], "fields": resolve(c["fields"])} for c in node.components]
    if node.children:
        out["children"] = [to_json(child) for child in node.children]
    return out


def render(build):
    top = build()
    number_nodes(top, [1])
    return json.dumps({"objects": [to_json(top)]}, indent=2) + "\n"


def main(argv):
    check = "--check" in argv
    args = [a for a in argv if a != "--check"]
    content = args[0] if args else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")
    differs = []
    for path, build in SCREENS.items():
        file = os.path.join(content, path + ".json")
        made = render(build)
        if check:
            try:
                with open(file) as f:
                    if f.read() != made:
                        differs.append(path)
            except OSError:
                differs.append(path)
            continue
        os.makedirs(os.path.dirname(file), exist_ok=True)
        with open(file, "w") as f:
            f.write(made)
    if differs:
        print("differs from the script: " + ", ".join(differs))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
