#!/usr/bin/env python3
"""Writes the view templates of the in-game screens (HUD, pause, overlays, results).

    scripts/make-screen-templates.py [CONTENT_DIR]          writes <CONTENT_DIR>/Window/*.json, Overlay/*.json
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
